#ifndef VIREO_RUR_RURXMLMESSAGEREADER_H
#define VIREO_RUR_RURXMLMESSAGEREADER_H

#include <map>
#include <string>
#include <vector>

#include "RUR/ParserContext.h"
#include "RUR/RURMessageCache.h"
#include "Support/AutoPtr.h"
#include "Support/IFile.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // One message file in one locale: finds it once, reads it at most once
    // from start to end, and answers lookups from the running parse.
    class RURXmlMessageReader
    {
    public:
        RURXmlMessageReader(const Support::vireo_wstring& in_fileName,
                            const std::string& in_locale, bool in_addComponentPrefix,
                            const std::map<int, Support::vireo_wstring>* in_componentNames);
        virtual ~RURXmlMessageReader();

        // The subdirectory candidate first, then the base name with the locale.
        std::vector<Support::vireo_wstring> GetCandidatePaths(bool in_quote) const;

        // The quoted path of the file that was opened; null when none opened.
        const Support::vireo_wstring* GetActualPath();

        // Bulk lookup: caches every message passed. False when no file could
        // be opened.
        bool GetErrorMessage(const Support::vireo_wstring& in_key, int in_componentId,
                             const Support::vireo_wstring* in_vendorPrefix,
                             RURMessageLocaleMap& io_cache, bool& out_found);

        // One message, nothing cached. False when no file could be opened.
        bool GetErrorMessage(const std::string& in_locale, const Support::vireo_wstring& in_key,
                             int in_componentId, Support::vireo_wstring& out_text,
                             int& out_nativeErrorCode);

        void AppendRURComponent(Support::vireo_wstring& io_text) const;

        // Doubles inner double quotes and encloses the path in them.
        static Support::vireo_wstring QuotePath(const Support::vireo_wstring& in_path);

    protected:
        // Opens the first candidate that opens; only the first call tries.
        virtual Support::AutoPtr<Support::IFile> OpenFile();

    private:
        RURXmlMessageReader(const RURXmlMessageReader&) = delete;
        RURXmlMessageReader& operator=(const RURXmlMessageReader&) = delete;

        bool CreateParserContext();

        Support::vireo_wstring m_fileName;
        const std::map<int, Support::vireo_wstring>* m_componentNames;
        std::string m_locale;
        bool m_addComponentPrefix;
        Support::AutoPtr<ParserContext> m_parserContext;
        Support::vireo_wstring m_actualPath;
        bool m_isOpenAttempted;
    };
}
}

#endif
