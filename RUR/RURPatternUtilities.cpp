#include "RUR/RURPatternUtilities.h"

#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    template <typename Char>
    bool IsRestOnly(const Char* in_text, Char in_only)
    {
        for (; 0 != *in_text; ++in_text)
        {
            if (in_only != *in_text)
            {
                return false;
            }
        }
        return true;
    }

    // Walks value and pattern together; a mismatch returns to the last "%"
    // and lets it take one more value character. Going back further is never
    // needed: a later "%" can take whatever an earlier one could have.
    template <typename Char>
    bool Like(const Char* in_value, const Char* in_pattern, const Char* in_escape)
    {
        const Char SPACE = ' ';
        const Char ANY_ONE = '_';
        const Char ANY_RUN = '%';
        const bool hasEscape = (nullptr != in_escape) && (0 != *in_escape);
        const Char escape = hasEscape ? *in_escape : 0;

        const Char* value = in_value;
        const Char* pattern = in_pattern;
        const Char* afterRun = nullptr;
        const Char* runEnd = nullptr;
        for (;;)
        {
            if (0 == *pattern)
            {
                if (IsRestOnly(value, SPACE))
                {
                    return true;
                }
            }
            else if (0 == *value)
            {
                // Giving a "%" more of the value cannot help: there is none.
                return IsRestOnly(pattern, ANY_RUN);
            }
            else if (hasEscape && (escape == *pattern))
            {
                const Char next = pattern[1];
                const bool escapes = (ANY_ONE == next) || (ANY_RUN == next) || (escape == next);
                const Char literal = escapes ? next : escape;
                if (literal == *value)
                {
                    pattern += escapes ? 2 : 1;
                    ++value;
                    continue;
                }
            }
            else if (ANY_RUN == *pattern)
            {
                while (ANY_RUN == *pattern)
                {
                    ++pattern;
                }
                if (0 == *pattern)
                {
                    return true;
                }
                afterRun = pattern;
                runEnd = value;
                continue;
            }
            else if ((ANY_ONE == *pattern) || (*pattern == *value))
            {
                ++pattern;
                ++value;
                continue;
            }

            // Mismatch: the last "%" takes one more character, while any remain.
            if ((nullptr == afterRun) || (0 == *runEnd) || (0 == *(runEnd + 1)))
            {
                return false;
            }
            ++runEnd;
            value = runEnd;
            pattern = afterRun;
        }
    }
}

    bool RURPatternUtilities::LikeCompare(const char* in_value, const char* in_pattern,
                                          const char* in_escape)
    {
        return Like(in_value, in_pattern, in_escape);
    }

    bool RURPatternUtilities::LikeCompare(const wchar_t* in_value, const wchar_t* in_pattern,
                                          const wchar_t* in_escape)
    {
        return Like(in_value, in_pattern, in_escape);
    }

    AutoPtr<ILikeMatcher> RURPatternUtilities::CreateLikeMatcher(const void* /* in_pattern */,
                                                                 vireo_uint32 /* in_patternLength */,
                                                                 const void* /* in_escape */,
                                                                 vireo_uint32 /* in_escapeLength */,
                                                                 IColumn& /* in_column */)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring("CreateLikeMatcher"));
        params.push_back(vireo_wstring("RURPatternUtilities"));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }
}
}
