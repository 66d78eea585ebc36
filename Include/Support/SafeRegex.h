#ifndef VIREO_SUPPORT_SAFEREGEX_H
#define VIREO_SUPPORT_SAFEREGEX_H

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

struct URegularExpression;

namespace Vireo
{
namespace Support
{
    // One compiled ICU regular expression with a fixed backtracking stack
    // limit. ICU's allocation failures become std::bad_alloc, its other
    // failures SupportException VE_ERR_ICU ("ICUError") with the ICU
    // function's name and ICU's name for the status; its warnings are only
    // traced. After a failed search or group query the object stays usable.
    //
    // The searched text is not copied: the string given to SetText must stay
    // alive and unchanged while Find and the group accessors run. Used by one
    // thread at a time; copies are independent of their source.
    class SafeRegex
    {
    public:
        // The bytes ICU may use for backtracking in one match.
        static constexpr vireo_int32 MATCH_STACK_LIMIT = 1070000000;

        // Compiles a NUL-terminated pattern with ICU's regular-expression
        // flags (UREGEX_CASE_INSENSITIVE and so on).
        SafeRegex(const char* in_pattern, vireo_uint32 in_flags);

        // The same compiled expression, with no text set and the same stack
        // limit. Cheap: the compiled pattern is shared, read-only, so threads
        // may copy one expression at once while nobody uses it to match.
        SafeRegex(const SafeRegex& in_other);

        ~SafeRegex();

        // A null string is searched as the empty text.
        void SetText(const vireo_wstring& in_text);

        // Searches for the next match from the code-unit index; -1 searches
        // the whole text from its start (ICU's convention).
        bool Find(vireo_int32 in_startIndex);

        // Whether a match begins exactly at the code-unit index; text before
        // the index still counts for look-behind and word boundaries. Costs
        // no search beyond that one place, where Find would go on through
        // the rest of the text.
        bool LookingAt(vireo_int32 in_startIndex);

        // Bounds the work of later matches: every unit of ICU's match time
        // (about 10,000 steps of one match) is drawn from *io_units, and a
        // match that finds the units spent fails with "ICUError" and
        // U_REGEX_TIME_OUT. Several expressions may draw from one counter,
        // which must outlive their matches. Null removes the bound.
        void SetWorkBudget(vireo_int64* io_units);

        // Code-unit positions of a capture group of the last match (group 0
        // is the whole match); -1 when the group took no part in it.
        vireo_int32 GetGroupStart(vireo_int32 in_group) const;

        vireo_int32 GetGroupEnd(vireo_int32 in_group) const;

        bool HasGroup(vireo_int32 in_group) const;

    private:
        SafeRegex& operator=(const SafeRegex&) = delete;

        // Sets MATCH_STACK_LIMIT; on failure closes the expression and throws.
        void LimitStack();

        URegularExpression* m_regex;
    };
}
}

#endif
