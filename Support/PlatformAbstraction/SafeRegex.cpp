#include "Support/SafeRegex.h"

#include <unicode/uregex.h>

#include <vector>

#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The status of the ICU call in_function, turned into the driver's
        // conventions.
        void CheckStatus(UErrorCode in_status, const char* in_function)
        {
            if (U_MEMORY_ALLOCATION_ERROR == in_status)
            {
                VIREO_THROW_BAD_ALLOC();
            }
            if (U_FAILURE(in_status))
            {
                std::vector<vireo_wstring> params;
                params.push_back(vireo_wstring(in_function, VIREO_NTS, ENC_UTF8));
                params.push_back(vireo_wstring(u_errorName(in_status), VIREO_NTS, ENC_UTF8));
                VIREO_THROW(SupportException(SupportError(VE_ERR_ICU), params));
            }
            if ((U_ZERO_ERROR != in_status) && ::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(3, in_function, __FILE__, __LINE__, "%s() => %s", in_function,
                                     u_errorName(in_status));
            }
        }

        const UChar EMPTY_TEXT[] = {0};

        // ICU calls this once per unit of match time.
        UBool U_CALLCONV DrawFromBudget(const void* in_context, int32_t /* in_unitsSoFar */)
        {
            vireo_int64* const units = static_cast<vireo_int64*>(const_cast<void*>(in_context));
            if (*units <= 0)
            {
                return false;
            }
            --*units;
            return true;
        }

        // Only the budget's callback stops a match, and a spent budget is a
        // time-out.
        UErrorCode BudgetStatus(UErrorCode in_status)
        {
            return (U_REGEX_STOPPED_BY_CALLER == in_status) ? U_REGEX_TIME_OUT : in_status;
        }
    } // namespace

    SafeRegex::SafeRegex(const char* in_pattern, vireo_uint32 in_flags)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_regex = uregex_openC(in_pattern, in_flags, nullptr, &status);
        if (U_FAILURE(status) && (nullptr != m_regex))
        {
            uregex_close(m_regex);
        }
        CheckStatus(status, "uregex_openC");
        VIREO_ASSERT(m_regex);
        LimitStack();
    }

    SafeRegex::SafeRegex(const SafeRegex& in_other)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_regex = uregex_clone(in_other.m_regex, &status);
        if (U_FAILURE(status) && (nullptr != m_regex))
        {
            uregex_close(m_regex);
        }
        CheckStatus(status, "uregex_clone");
        VIREO_ASSERT(m_regex);
        // A clone gets a new matcher with ICU's default stack limit.
        LimitStack();
    }

    void SafeRegex::LimitStack()
    {
        try
        {
            UErrorCode status = U_ZERO_ERROR;
            uregex_setStackLimit(m_regex, MATCH_STACK_LIMIT, &status);
            CheckStatus(status, "uregex_setStackLimit");
        }
        catch (...)
        {
            uregex_close(m_regex);
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "%s",
                                     "Rethrowing current exception");
            }
            throw;
        }
    }

    SafeRegex::~SafeRegex()
    {
        uregex_close(m_regex);
    }

    void SafeRegex::SetText(const vireo_wstring& in_text)
    {
        // ICU refuses a null buffer, even of length 0.
        const UChar* const text = in_text.IsNull() ? EMPTY_TEXT : in_text.GetConstBuffer();
        UErrorCode status = U_ZERO_ERROR;
        uregex_setText(m_regex, text, in_text.GetLength(), &status);
        CheckStatus(status, "uregex_setText");
    }

    bool SafeRegex::Find(vireo_int32 in_startIndex)
    {
        UErrorCode status = U_ZERO_ERROR;
        const bool found = uregex_find(m_regex, in_startIndex, &status);
        CheckStatus(BudgetStatus(status), "uregex_find");
        return found;
    }

    bool SafeRegex::LookingAt(vireo_int32 in_startIndex)
    {
        UErrorCode status = U_ZERO_ERROR;
        const bool found = uregex_lookingAt(m_regex, in_startIndex, &status);
        CheckStatus(BudgetStatus(status), "uregex_lookingAt");
        return found;
    }

    void SafeRegex::SetWorkBudget(vireo_int64* io_units)
    {
        UErrorCode status = U_ZERO_ERROR;
        uregex_setMatchCallback(m_regex, (nullptr == io_units) ? nullptr : &DrawFromBudget,
                                io_units, &status);
        CheckStatus(status, "uregex_setMatchCallback");
    }

    vireo_int32 SafeRegex::GetGroupStart(vireo_int32 in_group) const
    {
        UErrorCode status = U_ZERO_ERROR;
        const vireo_int32 start = uregex_start(m_regex, in_group, &status);
        CheckStatus(status, "uregex_start");
        return start;
    }

    vireo_int32 SafeRegex::GetGroupEnd(vireo_int32 in_group) const
    {
        UErrorCode status = U_ZERO_ERROR;
        const vireo_int32 end = uregex_end(m_regex, in_group, &status);
        CheckStatus(status, "uregex_end");
        return end;
    }

    bool SafeRegex::HasGroup(vireo_int32 in_group) const
    {
        return -1 != GetGroupStart(in_group);
    }
} // namespace Support
} // namespace Vireo
