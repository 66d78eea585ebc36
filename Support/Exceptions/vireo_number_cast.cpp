#include "Support/vireo_number_cast.h"

#include <vector>

#include "Support/ErrorException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
// A literal, so that the compiler checks the arguments against it.
#define CAST_FAILED_FORMAT                                                                       \
    "The cast failed: source value: (%s), source type: (%s), destination type: (%s). Failed "    \
    "Check: (%s)."

    void ThrowNumberCastException(const char* in_function, long in_line, const char* in_value,
                                  const char* in_sourceType, const char* in_targetType,
                                  const char* in_file, const char* in_check)
    {
        ::Vireo::vireo_trace(1, in_function, in_file, static_cast<int>(in_line),
                             CAST_FAILED_FORMAT, in_value, in_sourceType, in_targetType, in_check);

        std::vector<vireo_wstring> params;
        params.reserve(7);
        params.push_back(vireo_wstring(in_value));
        params.push_back(vireo_wstring(in_sourceType));
        params.push_back(vireo_wstring(in_targetType));
        params.push_back(vireo_wstring(in_check));
        params.push_back(vireo_wstring(in_function));
        params.push_back(vireo_wstring(std::to_string(in_line)));
        params.push_back(vireo_wstring(in_file));
        VIREO_THROW(
            ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, L"NumberCastError", params, -1, -1));
    }

    void AbortNumberCast(const char* in_function, long in_line, const char* in_value,
                         const char* in_sourceType, const char* in_targetType, const char* in_file,
                         const char* in_check)
    {
        abort_helper scope(in_function, in_file, static_cast<int>(in_line),
                           "CAST_FAILED_FORMAT, value, sourceType, targetType, check");
        scope.OutputAbortMessage(CAST_FAILED_FORMAT, in_value, in_sourceType, in_targetType,
                                 in_check);
    }
}

    // The narrowings the driver makes, built here once so that every pair
    // compiles on both widths.
#define THROWING_CAST(TTarget, TSource)                                                          \
    template struct vireo_number_cast_Impl<TTarget, TSource,                                     \
                                           &Impl::ThrowErrorBehavior<TTarget, TSource>>
#define ABORTING_CAST(TTarget, TSource)                                                          \
    template struct vireo_number_cast_Impl<TTarget, TSource,                                     \
                                           &Impl::ReleaseErrorBehavior<TTarget, TSource>>

    THROWING_CAST(short, int);
    THROWING_CAST(short, unsigned long long);
    THROWING_CAST(int, unsigned long long);
    THROWING_CAST(int, int);
    THROWING_CAST(int, unsigned int);
    THROWING_CAST(int, long long);
    THROWING_CAST(unsigned int, unsigned int);
    THROWING_CAST(unsigned int, int);
    THROWING_CAST(unsigned int, long long);
    THROWING_CAST(unsigned int, unsigned long long);
    THROWING_CAST(unsigned short, unsigned int);
    THROWING_CAST(unsigned short, int);
    THROWING_CAST(unsigned long long, long);
    THROWING_CAST(unsigned long long, int);
    THROWING_CAST(unsigned long long, unsigned int);
    THROWING_CAST(long, unsigned long);
    ABORTING_CAST(unsigned short, unsigned int);
    ABORTING_CAST(int, unsigned int);
    ABORTING_CAST(unsigned long long, long long);
    ABORTING_CAST(unsigned int, unsigned long long);
    ABORTING_CAST(unsigned int, int);
#undef THROWING_CAST
#undef ABORTING_CAST
}
}
