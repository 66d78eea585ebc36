/*
 * Raises the two refusals of bulk conversion: an invalid column segment and a custom one that is
 * not supported. Each function first calls TraceThrow, then gathers the message parameters and
 * throws, so the trace appears before the exception leaves.
 */
#include "Support/TypedDataWrapper/SqlToCBulkConverter.h"

#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/NumberConverter.h"
#include "Support/SupportError.h"
#include "Support/vireo_wstring.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    namespace
    {
        // The place a refusal names in its parameters and its trace lines,
        // fixed whatever file and line really hold the code.
        const char BULK_CONVERTER_SOURCE[] = "../../../Include/Support/TypedDataWrapper/SqlToCBulkConverter";
        // Used for both the trace and the message parameter, so the two agree.
        const int INVALID_KIND_LINE = 114;
        const int CUSTOM_KIND_LINE = 369;

        // Writes nothing unless tracing is on; the text is a fixed description, not the built
        // exception.
        void TraceThrow(const char* in_function, int in_line, const char* in_text)
        {
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, in_function, BULK_CONVERTER_SOURCE, in_line, "Throwing: %s", in_text);
                // Reads the mode again because tracing may have been switched off since the first
                // test.
                if (vireo_trace_mode.load(std::memory_order_relaxed))
                {
                    vireo_tstack(1, in_function, BULK_CONVERTER_SOURCE, in_line);
                }
            }
        }
    }

    void ThrowInvalidColumnSegment()
    {
        TraceThrow("Convert", INVALID_KIND_LINE,
                   "InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), "
                   "LocalizableStringVecBuilder(2).AddParameter(source, VIREO_NTS, "
                   "s_appCharEncoding).AddParameter(line).GetParameters())");
        // The count matches the parameters added below: source, then line.
        LocalizableStringVecBuilder params(2);
        params.AddParameter(BULK_CONVERTER_SOURCE, VIREO_NTS, vireo_wstring::GetAppCharEncoding())
            .AddParameter(NumberConverter::ConvertIntNativeToWString(INVALID_KIND_LINE));
        _vireo_dothrow(
            InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params.GetParameters()));
    }

    void ThrowCustomColumnSegmentNotSupported()
    {
        TraceThrow("ConvertCustom", CUSTOM_KIND_LINE,
                   "InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), "
                   "LocalizableStringVecBuilder(3).AddParameter(L\"SqlToCBulkConverter::"
                   "ConvertCustom\").AddParameter(source, VIREO_NTS, s_appCharEncoding)"
                   ".AddParameter(line).GetParameters())");
        // Three here, because the function name precedes source and line; adding a parameter means
        // raising the count.
        LocalizableStringVecBuilder params(3);
        params.AddParameter(L"SqlToCBulkConverter::ConvertCustom", VIREO_NTS)
            .AddParameter(BULK_CONVERTER_SOURCE, VIREO_NTS, vireo_wstring::GetAppCharEncoding())
            .AddParameter(NumberConverter::ConvertIntNativeToWString(CUSTOM_KIND_LINE));
        _vireo_dothrow(
            InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params.GetParameters()));
    }
}
}
}
