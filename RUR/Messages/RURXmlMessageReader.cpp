/*
 * Looks up error messages by key and component id in the XML message file of one locale. The file
 * is opened on first use from one of two candidate paths, and the parser context made from it is
 * kept between lookups. A lookup hands the parser a sink: one kind fills a cache along the way,
 * the other fetches a single text. The context is dropped when a pass ends without the wanted
 * message or throws. Since opening is attempted once, later lookups then run without a file and
 * rely on the stored path to know that there was one.
 */
#include "RUR/RURXmlMessageReader.h"

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/BinaryFile.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"

using Vireo::Support::vireo_wstring;

namespace
{
    // Answers true once the wanted message has been added to the cache.
    class GetAllMessagesSink : public Vireo::RUR::ParserContext::MessageSink
    {
    public:
        GetAllMessagesSink(const vireo_wstring& in_key, int in_componentId,
                           const vireo_wstring* in_vendorPrefix,
                           Vireo::RUR::RURMessageComponentMap& io_components) :
            m_key(in_key),
            m_componentId(in_componentId),
            m_vendorPrefix(in_vendorPrefix),
            m_components(io_components),
            m_found(false)
        {
        }

        // Stores the message under its component and key, then reports whether it is the wanted
        // one. A key already in the cache keeps its earlier text and code, yet still counts as
        // found when it matches. Messages that do not match are cached as well.
        bool Add(int in_componentId, const vireo_wstring& in_key, vireo_wstring in_text,
                 int in_nativeErrorCode) override
        {
            Vireo::RUR::RURMessageKeyMap& keys = m_components[in_componentId];
            if (keys.end() == keys.find(in_key))
            {
                // The prefix is joined without a separator: prefix "[V]" and text "Bad key" are
                // stored as "[V]Bad key", so the cache holds the finished text.
                vireo_wstring text =
                    (nullptr == m_vendorPrefix) ? std::move(in_text) : (*m_vendorPrefix + in_text);
                keys.emplace(in_key, std::make_pair(std::move(text), in_nativeErrorCode));
            }
            if ((m_componentId == in_componentId) && (m_key == in_key))
            {
                m_found = true;
                return true;
            }
            return false;
        }

        bool IsFound() const
        {
            return m_found;
        }

    private:
        // Held by reference, like m_components: the key and the cache must outlive the sink, which
        // the local sink in GetErrorMessage satisfies.
        const vireo_wstring& m_key;
        int m_componentId;
        const vireo_wstring* m_vendorPrefix;
        Vireo::RUR::RURMessageComponentMap& m_components;
        bool m_found;
    };

    // Copies one message straight into the caller's variables and caches nothing. Until a match
    // arrives, both variables stay as they were.
    class SingleMessageSink : public Vireo::RUR::ParserContext::MessageSink
    {
    public:
        SingleMessageSink(const vireo_wstring& in_key, int in_componentId, vireo_wstring& out_text,
                          int& out_nativeErrorCode) :
            m_key(in_key),
            m_componentId(in_componentId),
            m_text(out_text),
            m_nativeErrorCode(out_nativeErrorCode),
            m_found(false)
        {
        }

        bool Add(int in_componentId, const vireo_wstring& in_key, vireo_wstring in_text,
                 int in_nativeErrorCode) override
        {
            // Once a match is stored, further messages are refused, so a duplicate of the wanted
            // key cannot overwrite the first text.
            if (m_found || (m_componentId != in_componentId) || (m_key != in_key))
            {
                return false;
            }
            m_text = std::move(in_text);
            m_nativeErrorCode = in_nativeErrorCode;
            m_found = true;
            return true;
        }

        bool IsFound() const
        {
            return m_found;
        }

    private:
        const vireo_wstring& m_key;
        int m_componentId;
        vireo_wstring& m_text;
        int& m_nativeErrorCode;
        bool m_found;
    };
}

namespace Vireo
{
namespace RUR
{
    // Opens nothing yet. The component map is kept as a pointer and later passed on to the parser
    // context, so it must outlive this reader.
    RURXmlMessageReader::RURXmlMessageReader(
        const vireo_wstring& in_fileName, const std::string& in_locale, bool in_addComponentPrefix,
        const std::map<int, vireo_wstring>* in_componentNames) :
        m_fileName(in_fileName),
        m_componentNames(in_componentNames),
        m_locale(in_locale),
        m_addComponentPrefix(in_addComponentPrefix),
        m_isOpenAttempted(false)
    {
    }

    RURXmlMessageReader::~RURXmlMessageReader()
    {
    }

    // Wraps a path in double quotes for display and doubles any quotes inside it: a"b becomes
    // "a""b". The result is meant for texts, not for opening a file.
    vireo_wstring RURXmlMessageReader::QuotePath(const vireo_wstring& in_path)
    {
        vireo_wstring quoted(in_path);
        quoted.Replace(vireo_wstring("\""), vireo_wstring("\"\""));
        return vireo_wstring("\"") + quoted + vireo_wstring("\"");
    }

    // Builds the paths in the order in which OpenFile tries them. With directory /d/, locale en-US
    // and file name Msg they are /d/en-US/Msg.xml and /d/Msg_en-US.xml. No separator is added
    // after the directory, so GetErrorMessagesPath has to supply it.
    std::vector<vireo_wstring> RURXmlMessageReader::GetCandidatePaths(bool in_quote) const
    {
        IDriver* driver = RURDriverSingleton::GetRURDriver();
        const std::string location =
            (nullptr == driver) ? std::string() : driver->GetDriverLocation().GetAsUTF8();
        const vireo_wstring directory = vireo_wstring::CreateFromUTF8(
            Vireo::Support::VireoSettingReader::GetErrorMessagesPath(location));
        const vireo_wstring locale = vireo_wstring::CreateFromUTF8(m_locale);

        std::vector<vireo_wstring> paths;
        paths.push_back(directory + locale + vireo_wstring("/") + m_fileName +
                        vireo_wstring(".xml"));
        paths.push_back(directory + m_fileName + vireo_wstring("_") + locale +
                        vireo_wstring(".xml"));
        if (in_quote)
        {
            for (vireo_wstring& path : paths)
            {
                path = QuotePath(path);
            }
        }
        return paths;
    }

    // Returns the first candidate that opens, or a null pointer. The flag makes this a one-time
    // attempt: a second call returns null even if the first one succeeded, so the caller must hold
    // on to the file.
    Support::AutoPtr<Support::IFile> RURXmlMessageReader::OpenFile()
    {
        if (m_isOpenAttempted)
        {
            return Support::AutoPtr<Support::IFile>();
        }
        Support::AutoPtr<Support::IFile> file;
        for (const vireo_wstring& path : GetCandidatePaths(false))
        {
            // An exception from one candidate is logged and swallowed so that the next path still
            // gets its turn.
            try
            {
                Support::AutoPtr<Support::IFile> candidate(
                    new Support::BinaryFile(path, Support::OPENMODE_READONLY,
                                            Support::ILogger::GetGlobalLogger(), false, false));
                if (candidate->IsOpen())
                {
                    file = candidate;
                    // A stored path also tells later calls that a file was once opened, even after
                    // the parser context is gone.
                    m_actualPath = QuotePath(path);
                    break;
                }
            }
            catch (...)
            {
                DEBUG_LOG(Support::ILogger::GetGlobalLogger(), "Vireo::RUR", "RURXmlMessageReader",
                          "OpenFile", "Exception occurred when attempting to open file '%s': %s",
                          path.GetAsUTF8().c_str(),
                          Support::ErrorException::GetCurrentExceptionMessage().GetAsUTF8().c_str());
            }
        }
        m_isOpenAttempted = true;
        return file;
    }

    // Answers true when a context is ready for parsing. It answers false when no file opened, and
    // also after a context was dropped, because OpenFile then returns null.
    bool RURXmlMessageReader::CreateParserContext()
    {
        if (!m_parserContext.IsNull())
        {
            return true;
        }
        Support::AutoPtr<Support::IFile> file = OpenFile();
        if (file.IsNull())
        {
            return false;
        }
        m_parserContext.Reset(new ParserContext(file, m_componentNames, m_addComponentPrefix));
        return true;
    }

    // Triggers the opening first, since the path is known only afterwards. The path comes back in
    // quotes; null means that no candidate opened.
    const vireo_wstring* RURXmlMessageReader::GetActualPath()
    {
        CreateParserContext();
        return m_actualPath.IsNull() ? nullptr : &m_actualPath;
    }

    // Fills the cache for m_locale while it searches. The return value tells whether a message
    // file was ever opened, out_found whether this pass met the message. True with out_found false
    // therefore means that the file exists but the key was not met.
    bool RURXmlMessageReader::GetErrorMessage(const vireo_wstring& in_key, int in_componentId,
                                              const vireo_wstring* in_vendorPrefix,
                                              RURMessageLocaleMap& io_cache, bool& out_found)
    {
        out_found = false;
        if (!CreateParserContext())
        {
            return !m_actualPath.IsNull();
        }
        // The subscript creates the locale's entry if needed, so the locale appears in the cache
        // even when no message is added.
        GetAllMessagesSink sink(in_key, in_componentId, in_vendorPrefix, io_cache[m_locale]);
        try
        {
            m_parserContext->ParseXMLFile(sink);
        }
        catch (...)
        {
            // A context that failed halfway is not used again. As the file is not reopened either,
            // later calls take the branch without a context.
            m_parserContext.Reset(nullptr);
            throw;
        }
        if (!sink.IsFound())
        {
            m_parserContext.Reset(nullptr);
            return true;
        }
        out_found = true;
        return true;
    }

    // Fetches one text without touching a cache. It also returns true when the file was opened but
    // the key was not met; the caller then gets a substitute text and code -1. False is left for
    // the case that no file opened, and the text then names the paths tried. in_locale only goes
    // into that text, while the file is chosen by m_locale.
    bool RURXmlMessageReader::GetErrorMessage(const std::string& in_locale,
                                              const vireo_wstring& in_key, int in_componentId,
                                              vireo_wstring& out_text, int& out_nativeErrorCode)
    {
        const bool hasContext = CreateParserContext();
        if (hasContext)
        {
            SingleMessageSink sink(in_key, in_componentId, out_text, out_nativeErrorCode);
            try
            {
                m_parserContext->ParseXMLFile(sink);
            }
            catch (...)
            {
                m_parserContext.Reset(nullptr);
                throw;
            }
            if (sink.IsFound())
            {
                return true;
            }
            m_parserContext.Reset(nullptr);
        }
        // The second test covers a reader whose context was dropped by an earlier call. Without
        // component names, a missing key Foo gives "[RUR]: Error message not found: Foo".
        if (hasContext || !m_actualPath.IsNull())
        {
            out_nativeErrorCode = -1;
            out_text = vireo_wstring("[");
            AppendRURComponent(out_text);
            out_text += vireo_wstring("]: Error message not found: ") + in_key;
            return true;
        }
        const std::vector<vireo_wstring> candidatePaths = GetCandidatePaths(true);
        VIREO_ASSERT(candidatePaths.size() > 1);
        out_nativeErrorCode = -1;
        out_text = vireo_wstring("[");
        AppendRURComponent(out_text);
        out_text += vireo_wstring("] The error message ") + in_key +
                    vireo_wstring(" could not be found in the ") +
                    vireo_wstring::CreateFromUTF8(in_locale) +
                    vireo_wstring(" locale. Check that ") +
                    vireo_wstring::Join(candidatePaths.begin(), candidatePaths.end(),
                                        vireo_wstring(" or ")) +
                    vireo_wstring(" exist.");
        return false;
    }

    // Appends the name stored under component id 2, or "RUR" when there is no map or no such
    // entry, so a missing name does not stop the error text from being built.
    void RURXmlMessageReader::AppendRURComponent(vireo_wstring& io_text) const
    {
        if (nullptr != m_componentNames)
        {
            auto found = m_componentNames->find(2);
            if (m_componentNames->end() != found)
            {
                io_text += found->second;
                return;
            }
        }
        io_text += vireo_wstring("RUR");
    }
}
}
