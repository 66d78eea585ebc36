#ifndef VIREO_SQLENGINE_ETSCALARUTILS_H
#define VIREO_SQLENGINE_ETSCALARUTILS_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

// A check of a scalar-function node that names the engine's fixed function
// and source, not the compiler's.
#define ET_SCALAR_FN_ASSERT(in_cond, in_function, in_file)                                       \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(in_cond), 0))                                                     \
        {                                                                                        \
            ::Vireo::Support::Impl::throw_assertion_exception(in_function, in_file, __LINE__,    \
                                                              "%s", #in_cond);                   \
        }                                                                                        \
    } while (0)

// The members of a numeric function family, one per value type of a
// numeric result (64-bit integers as long long on every width).
#define ET_NUMERIC_FN_INSTANCES(in_family)                                                       \
    template class in_family<signed char>;                                                       \
    template class in_family<unsigned char>;                                                     \
    template class in_family<short>;                                                             \
    template class in_family<unsigned short>;                                                    \
    template class in_family<int>;                                                               \
    template class in_family<unsigned int>;                                                      \
    template class in_family<long long>;                                                         \
    template class in_family<unsigned long long>;                                                \
    template class in_family<float>;                                                             \
    template class in_family<double>;                                                            \
    template class in_family<Support::ZUZExactNumericType>

namespace Vireo
{
namespace SQLEngine
{
    // The steps every scalar function takes with its arguments and result.
    namespace ETScalarUtils
    {
        // Asks in_node for its value into io_request as a consumer asks:
        // the NULL mark cleared first. True when the value is NULL.
        inline bool RetrieveArgument(ETValueExpr& in_node, Support::DataRequest& io_request)
        {
            Support::SqlData& data = *io_request.GetSqlData();
            data.SetNull(false);
            in_node.RetrieveData(io_request);
            return data.IsNull();
        }

        // NULL into the caller's holder, nothing else written; false, as
        // nothing remains.
        inline bool DeliverNull(Support::DataRequest& io_result)
        {
            io_result.GetSqlData()->SetNull(true);
            return false;
        }

        // A fixed-size value written whole into the caller's holder.
        template <typename T>
        inline bool DeliverValue(Support::DataRequest& io_result, const T& in_value)
        {
            *static_cast<T*>(io_result.GetSqlData()->GetBuffer()) = in_value;
            return false;
        }

        // SE_ERR_SCALAR_FN_RANGE_ERROR with the function's name.
        [[noreturn]] void ThrowRangeError(const Support::vireo_wstring& in_function);

        // The day of the year, 1 to 366, of a proleptic Gregorian date
        // without a year 0 (year -1 is a leap year, as are -5 and -401).
        vireo_uint16 CalculateDayOfYear(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day);

        // The day of the week of such a date: 0 (Sunday) to 6 (Saturday).
        vireo_uint16 CalculateDayOfWeek(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day);
    }
}
}

#endif
