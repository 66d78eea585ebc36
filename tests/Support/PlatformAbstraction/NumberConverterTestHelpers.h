#ifndef VIREO_TESTS_NUMBERCONVERTERTESTHELPERS_H
#define VIREO_TESTS_NUMBERCONVERTERTESTHELPERS_H

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/vireo_wstring.h"

namespace NumberConverterTest
{
    // What a conversion raised, in a form a table row can state.
    struct Raised
    {
        std::string m_kind; // "", "invalid", "range", "assert" or "other"
        std::string m_key;
        std::vector<std::string> m_params;
        int m_component = 0;
        int m_state = 0;
        std::string m_what;
    };

    inline void FillFrom(const Vireo::Support::ErrorException& in_e, Raised& out_raised)
    {
        const Vireo::Support::LocalizableDiagnostic& diag = in_e.GetLocalizableDiagnostic();
        out_raised.m_key = diag.GetMessageKey().GetAsUTF8();
        for (const Vireo::Support::LocalizableString& p : diag.GetMessageParameters())
        {
            out_raised.m_params.push_back(p.GetStringForLogging().GetAsUTF8());
        }
        out_raised.m_component = in_e.GetComponentId();
        out_raised.m_state = in_e.GetStateKey();
        if ((-1 != in_e.GetRowNumber()) || (-1 != in_e.GetColumnNumber()))
        {
            out_raised.m_kind = "other";
        }
    }

    // The decimal text of any integer, independent of the code under test.
    template <typename T>
    std::string DecimalOf(T in_value)
    {
        if constexpr (std::is_signed<T>::value)
        {
            return std::to_string(static_cast<long long>(in_value));
        }
        else
        {
            return std::to_string(static_cast<unsigned long long>(in_value));
        }
    }

    // Runs in_call and reports what it threw, if anything.
    template <typename F>
    Raised Capture(F in_call)
    {
        Raised raised;
        try
        {
            in_call();
        }
        catch (const Vireo::Support::NumberConversionInvalidDataException& e)
        {
            raised.m_kind = "invalid";
            FillFrom(e, raised);
        }
        catch (const Vireo::Support::NumberConversionOutOfRangeException& e)
        {
            raised.m_kind = "range";
            FillFrom(e, raised);
        }
        catch (const std::runtime_error& e)
        {
            raised.m_kind = "assert";
            raised.m_what = e.what();
        }
        catch (...)
        {
            raised.m_kind = "other";
        }
        return raised;
    }
}

#endif
