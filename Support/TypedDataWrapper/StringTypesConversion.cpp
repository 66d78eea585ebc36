#include "Support/TypedDataWrapper/StringTypesConversion.h"

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/Platform.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The whole length of a value counts in 64 bits; one that 32 bits
        // cannot hold is reported as the no-total code.
        const vireo_int64 MAX_WHOLE_LENGTH = 0x7FFFFFFF;
        const vireo_int32 NO_TOTAL_LENGTH = static_cast<vireo_int32>(0x80000005u);

        // The rest of a value is counted through this much stack.
        const vireo_int32 COUNTING_AREA_SIZE = 1024;
    }

    void StringTypesConversion::ConvertCharHelper(
        const void* in_source, vireo_int32 in_sourceLength, EncodingType in_sourceEncoding,
        void* out_target, vireo_int32 in_targetCapacity, EncodingType in_targetEncoding,
        vireo_int32* out_written, vireo_int32* out_total, bool in_nulTerminate,
        bool in_truncationIsError, AutoPtr<IWStreamConverter>& io_converter,
        IConversionListener& in_listener)
    {
        if (!io_converter.IsNull() && io_converter->CanConvert(in_sourceEncoding, in_targetEncoding))
        {
            io_converter->ReInitialize();
        }
        else
        {
            Platform* platform = Platform::GetPlatform();
            VIREO_ASSERT(platform);
            io_converter.Reset(platform->GetWStreamConverterFactory()->MakeNewWStreamConverter(
                in_sourceEncoding, in_targetEncoding, in_nulTerminate));
            VIREO_ASSERT(!io_converter.IsNull());
        }
        IWStreamConverter& converter = *io_converter;
        converter.SetSource(static_cast<const unsigned char*>(in_source),
                            (0 < in_sourceLength) ? in_sourceLength : 0);

        vireo_int32 written = 0;
        if (nullptr != out_target)
        {
            converter.SetTarget(static_cast<unsigned char*>(out_target),
                                (0 < in_targetCapacity) ? in_targetCapacity : 0);
            written = converter.Convert(true);
            if (converter.HasTargetDataLeft())
            {
                if (in_truncationIsError)
                {
                    *out_written = written;
                    in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
                    return;
                }
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
            }
        }
        *out_written = written;
        if (nullptr == out_total)
        {
            return;
        }

        // Each piece adds what it really holds: a piece may end short of the
        // area when the next character does not fit.
        vireo_int64 total = written;
        unsigned char area[COUNTING_AREA_SIZE];
        while (converter.HasTargetDataLeft())
        {
            converter.SetTarget(area, COUNTING_AREA_SIZE);
            const vireo_int32 piece = converter.Convert(false);
            if (-1 == piece)
            {
                total += converter.Convert(true);
                break;
            }
            total += piece;
        }
        *out_total = (total > MAX_WHOLE_LENGTH) ? NO_TOTAL_LENGTH : static_cast<vireo_int32>(total);
    }
}
}
