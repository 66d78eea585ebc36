#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

#include "Support/IWStringConverter.h"
#include "Support/Platform.h"

namespace Vireo
{
namespace Support
{
    bool WidenSqlToCText(const char* in_text, vireo_int32 in_length, void* out_target,
                         SQLLEN in_capacity, EncodingType in_encoding)
    {
        // Converted text is short, so a capacity beyond 32 bits fits anyway.
        const vireo_int32 capacity = (in_capacity > VIREO_INT32_MAX)
                                         ? VIREO_INT32_MAX
                                         : static_cast<vireo_int32>(in_capacity);
        return Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
            in_text, in_length, out_target, capacity, in_encoding, true);
    }
}
}
