#include <aws/core/utils/xml/XmlSerializer.h>

#include <expat.h>

#include <climits>
#include <vector>

namespace Aws
{
namespace Utils
{
namespace Xml
{
    struct XmlElement
    {
        Aws::String name;
        Aws::Vector<std::pair<Aws::String, Aws::String>> attributes;
        Aws::String text;
        std::vector<std::unique_ptr<XmlElement>> children;
        const XmlElement* parent = nullptr;
        size_t index = 0;

        // Frees the subtree level by level: the depth is the sender's to
        // choose, and destroying the children recursively would exhaust the
        // stack on a deep document.
        ~XmlElement()
        {
            std::vector<std::unique_ptr<XmlElement>> pending = std::move(children);
            while (!pending.empty())
            {
                std::unique_ptr<XmlElement> element = std::move(pending.back());
                pending.pop_back();
                for (std::unique_ptr<XmlElement>& child : element->children)
                {
                    pending.push_back(std::move(child));
                }
                element->children.clear();
            }
        }
    };

    namespace
    {
        struct Builder
        {
            std::unique_ptr<XmlElement> root;
            XmlElement* current = nullptr;
        };

        void XMLCALL StartElement(void* io_builder, const XML_Char* in_name, const XML_Char** in_attributes)
        {
            auto* builder = static_cast<Builder*>(io_builder);
            auto element = std::make_unique<XmlElement>();
            element->name = in_name;
            for (size_t i = 0; in_attributes[i] != nullptr; i += 2)
            {
                element->attributes.emplace_back(in_attributes[i], in_attributes[i + 1]);
            }
            XmlElement* raw = element.get();
            if (builder->current == nullptr)
            {
                builder->root = std::move(element);
            }
            else
            {
                raw->parent = builder->current;
                raw->index = builder->current->children.size();
                builder->current->children.push_back(std::move(element));
            }
            builder->current = raw;
        }

        void XMLCALL EndElement(void* io_builder, const XML_Char*)
        {
            auto* builder = static_cast<Builder*>(io_builder);
            builder->current = const_cast<XmlElement*>(builder->current->parent);
        }

        void XMLCALL CharacterData(void* io_builder, const XML_Char* in_text, int in_length)
        {
            auto* builder = static_cast<Builder*>(io_builder);
            if (builder->current != nullptr)
            {
                builder->current->text.append(in_text, static_cast<size_t>(in_length));
            }
        }

        const XmlElement* FindChild(const XmlElement* in_parent, size_t in_from, const Aws::String* in_name)
        {
            if (in_parent == nullptr)
            {
                return nullptr;
            }
            for (size_t i = in_from; i < in_parent->children.size(); ++i)
            {
                if (in_name == nullptr || in_parent->children[i]->name == *in_name)
                {
                    return in_parent->children[i].get();
                }
            }
            return nullptr;
        }
    }

    XmlDocument XmlDocument::CreateFromXmlString(const Aws::String& in_text)
    {
        XmlDocument document;
        Builder builder;
        if (in_text.size() > static_cast<size_t>(INT_MAX))
        {
            document.m_errorMessage = "The XML document is too large";
            return document;
        }
        XML_Parser parser = XML_ParserCreate("UTF-8");
        if (parser == nullptr)
        {
            document.m_errorMessage = "Cannot create the XML parser";
            return document;
        }
        XML_SetUserData(parser, &builder);
        XML_SetElementHandler(parser, StartElement, EndElement);
        XML_SetCharacterDataHandler(parser, CharacterData);
        XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
        if (XML_Parse(parser, in_text.data(), static_cast<int>(in_text.size()), XML_TRUE) == XML_STATUS_ERROR)
        {
            document.m_errorMessage = Aws::String(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                                      std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                                      std::to_string(XML_GetCurrentColumnNumber(parser));
        }
        else if (!builder.root)
        {
            document.m_errorMessage = "The XML document has no root element";
        }
        else
        {
            document.m_root = std::move(builder.root);
        }
        XML_ParserFree(parser);
        return document;
    }

    XmlNode XmlDocument::GetRootElement() const
    {
        return m_root ? XmlNode(m_root, m_root.get()) : XmlNode();
    }

    Aws::String XmlNode::GetName() const
    {
        return m_element != nullptr ? m_element->name : Aws::String();
    }

    Aws::String XmlNode::GetAttributeValue(const Aws::String& in_name) const
    {
        if (m_element != nullptr)
        {
            for (const auto& attribute : m_element->attributes)
            {
                if (attribute.first == in_name)
                {
                    return attribute.second;
                }
            }
        }
        return Aws::String();
    }

    bool XmlNode::HasChildren() const
    {
        return m_element != nullptr && !m_element->children.empty();
    }

    XmlNode XmlNode::FirstChild() const
    {
        return XmlNode(m_tree, FindChild(m_element, 0, nullptr));
    }

    XmlNode XmlNode::FirstChild(const Aws::String& in_name) const
    {
        return XmlNode(m_tree, FindChild(m_element, 0, &in_name));
    }

    XmlNode XmlNode::NextNode() const
    {
        return m_element == nullptr ? XmlNode() : XmlNode(m_tree, FindChild(m_element->parent, m_element->index + 1, nullptr));
    }

    XmlNode XmlNode::NextNode(const Aws::String& in_name) const
    {
        return m_element == nullptr ? XmlNode()
                                    : XmlNode(m_tree, FindChild(m_element->parent, m_element->index + 1, &in_name));
    }

    Aws::String XmlNode::GetText() const
    {
        return m_element != nullptr ? m_element->text : Aws::String();
    }
}
}
}
