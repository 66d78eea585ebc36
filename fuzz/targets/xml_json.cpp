// XML and JSON from outside: the message-file reader over a file of the
// input's bytes, the stand-in's XML documents as the STS results and SAML
// assertions read them, its JSON values, and its error marshalling of
// service error bodies (JSON for Vozoro, XML for STS).
//
// Input: [selector][body...]. The message reader answers a bad file with
// false, ErrorException or, for text that is not XML, std::runtime_error; the stand-in reports bad text in its results and
// raises nothing.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/http/HttpResponse.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/xml/XmlSerializer.h>
#include <aws/sts/STSErrorMarshaller.h>
#include <aws/sts/model/AssumeRoleResult.h>
#include <aws/sts/model/AssumeRoleWithSAMLResult.h>
#include <aws/sts/model/AssumeRoleWithWebIdentityResult.h>
#include <aws/vozoro/VozoroErrorMarshaller.h>

#include "RUR/RURMessageCache.h"
#include "RUR/RURXmlMessageReader.h"
#include "Support/BinaryFile.h"
#include "Support/ErrorException.h"
#include "FuzzStartUp.h"
#include "Support/Platform.h"

using namespace Vireo::Support;
using Vireo::RUR::RURXmlMessageReader;
namespace Xml = Aws::Utils::Xml;
namespace Json = Aws::Utils::Json;

namespace
{
    std::string s_messageFile;

    // Leaves nothing of the run in /tmp: the message file, then its folder.
    void RemoveMessageFolder()
    {
        std::remove(s_messageFile.c_str());
        std::remove(s_messageFile.substr(0, s_messageFile.rfind('/')).c_str());
    }

    // Reads the message file the input was written to, whatever the locale.
    class FuzzMessageReader : public RURXmlMessageReader
    {
    public:
        FuzzMessageReader() : RURXmlMessageReader(vireo_wstring("FuzzMessages"), "en-US", true, nullptr) {}

    protected:
        AutoPtr<IFile> OpenFile() override
        {
            return AutoPtr<IFile>(new BinaryFile(vireo_wstring::CreateFromUTF8(s_messageFile),
                                                 OPENMODE_READONLY, nullptr, false, false));
        }
    };

    void MessageFile(const std::string& in_body)
    {
        FILE* file = std::fopen(s_messageFile.c_str(), "wb");
        std::fwrite(in_body.data(), 1, in_body.size(), file);
        std::fclose(file);
        try
        {
            FuzzMessageReader reader;
            vireo_wstring text;
            int nativeCode = 0;
            reader.GetErrorMessage("en-US", vireo_wstring("K"), 101, text, nativeCode);
            Vireo::RUR::RURMessageLocaleMap cache;
            bool found = false;
            FuzzMessageReader bulk;
            bulk.GetErrorMessage(vireo_wstring("K2"), 7, nullptr, cache, found);
            bulk.GetErrorMessage(vireo_wstring("Z"), 101, nullptr, cache, found);
        }
        catch (const ErrorException&)
        {
        }
        catch (const std::runtime_error&)
        {
            // How the reader reports a file that is not well-formed XML.
        }
    }

    // Every element, its name, text and an attribute, without recursion:
    // the depth is the input's.
    void WalkXml(const Xml::XmlNode& in_root)
    {
        std::vector<Xml::XmlNode> pending{in_root};
        while (!pending.empty())
        {
            const Xml::XmlNode node = pending.back();
            pending.pop_back();
            if (node.IsNull())
            {
                continue;
            }
            node.GetName();
            node.GetText();
            node.GetAttributeValue("Name");
            pending.push_back(node.NextNode());
            if (node.HasChildren())
            {
                pending.push_back(node.FirstChild());
            }
        }
    }

    void XmlBody(const std::string& in_body)
    {
        Xml::XmlDocument document = Xml::XmlDocument::CreateFromXmlString(in_body);
        if (document.WasParseSuccessful())
        {
            WalkXml(document.GetRootElement());
            const Aws::Http::HeaderValueCollection headers;
            Aws::VoririWebServiceResult<Xml::XmlDocument> result(std::move(document), headers,
                                                                 Aws::Http::HttpResponseCode::OK);
            Aws::STS::Model::AssumeRoleWithSAMLResult saml(result);
            Aws::STS::Model::AssumeRoleResult role(result);
            Aws::STS::Model::AssumeRoleWithWebIdentityResult web(result);
        }
        Aws::Http::HttpResponse response;
        response.SetResponseCode(Aws::Http::HttpResponseCode::BAD_REQUEST);
        response.GetResponseBody() << in_body;
        Aws::Client::STSErrorMarshaller().Marshall(response);
    }

    void WalkJson(const Json::JsonView& in_root)
    {
        std::vector<Json::JsonView> pending{in_root};
        while (!pending.empty())
        {
            const Json::JsonView view = pending.back();
            pending.pop_back();
            if (view.IsObject())
            {
                for (const auto& member : view.GetAllObjects())
                {
                    pending.push_back(member.second);
                }
            }
            else if (view.IsListType())
            {
                const Aws::Utils::Array<Json::JsonView> items = view.AsArray();
                for (std::size_t i = 0; i < items.GetLength(); ++i)
                {
                    pending.push_back(items.GetItem(i));
                }
            }
            else if (view.IsString())
            {
                view.AsString();
            }
            else if (view.IsNumber())
            {
                view.AsDouble();
                view.AsInt64();
            }
        }
    }

    void JsonBody(const std::string& in_body)
    {
        const Json::JsonValue value(in_body);
        if (value.WasParseSuccessful())
        {
            WalkJson(value.View());
        }
        Aws::Http::HttpResponse response;
        response.SetResponseCode(Aws::Http::HttpResponseCode::BAD_REQUEST);
        response.AddHeader("x-amzn-errortype", in_body.substr(0, in_body.find('\n')));
        response.GetResponseBody() << in_body;
        Aws::Client::VozoroErrorMarshaller().Marshall(response);
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartUp();
    char folder[] = "/tmp/vireo-fuzz-XXXXXX";
    if (mkdtemp(folder))
    {
        s_messageFile = std::string(folder) + "/FuzzMessages.xml";
        std::atexit(RemoveMessageFolder);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    if (0 == in_size)
    {
        return 0;
    }
    const std::string body(reinterpret_cast<const char*>(in_data + 1), in_size - 1);
    switch (in_data[0] % 3)
    {
        case 0: MessageFile(body); break;
        case 1: XmlBody(body); break;
        default: JsonBody(body); break;
    }
    return 0;
}
