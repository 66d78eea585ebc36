#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

#include <memory>

namespace Aws
{
namespace Utils
{
namespace Xml
{
    struct XmlElement;

    // An element of a parsed document. Keeps the document's tree alive.
    class XmlNode
    {
    public:
        XmlNode() = default;

        bool IsNull() const { return m_element == nullptr; }
        // As written, prefix included ("saml2:Attribute").
        Aws::String GetName() const;
        // "" when absent.
        Aws::String GetAttributeValue(const Aws::String& in_name) const;
        // Child elements only.
        bool HasChildren() const;
        // The first child element (with that name); null when none.
        XmlNode FirstChild() const;
        XmlNode FirstChild(const Aws::String& in_name) const;
        // The next sibling element (with that name); null when none.
        XmlNode NextNode() const;
        XmlNode NextNode(const Aws::String& in_name) const;
        // The element's own character data, entities and CDATA decoded.
        Aws::String GetText() const;

    private:
        friend class XmlDocument;
        XmlNode(const std::shared_ptr<const XmlElement>& in_tree, const XmlElement* in_element)
            : m_tree(in_tree), m_element(in_element)
        {
        }

        std::shared_ptr<const XmlElement> m_tree;
        const XmlElement* m_element = nullptr;
    };

    // A parsed document, without namespace processing. No external entity is
    // ever loaded; a failed parse keeps no part of the tree.
    class XmlDocument
    {
    public:
        static XmlDocument CreateFromXmlString(const Aws::String& in_text);

        bool WasParseSuccessful() const { return m_errorMessage.empty(); }
        // The parser's text with line and column; empty after success.
        const Aws::String& GetErrorMessage() const { return m_errorMessage; }
        XmlNode GetRootElement() const;

    private:
        std::shared_ptr<const XmlElement> m_root;
        Aws::String m_errorMessage;
    };
}
}
}
