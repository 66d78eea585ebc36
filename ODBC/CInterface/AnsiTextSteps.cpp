/*
 * Prepares wide buffers for the driver's ANSI entry points, either converting input text into one
 * or only sizing one for later use. Both paths ask the platform's converter for an upper bound
 * first and then size the buffer in bytes, although it is stored as wchar_t elements.
 */
#include "ODBC/AnsiTextSteps.h"

#include <algorithm>
#include <limits>

#include "Support/EncodingInfo.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        IODBCStringConverter& ProcessConverter()
        {
            return *Platform::GetPlatform()->GetODBCStringConverter();
        }

        // Temporary wide buffers are counted in wchar_t elements.
        void ResizeForBytes(AutoArrayPtr<wchar_t>& io_buffer, vireo_int64 in_bytes)
        {
            // Rounds up so that a partial element still gets room: with a 4-byte wchar_t, 10 bytes
            // give (10 + 3) / 4 = 3 elements.
            const vireo_int64 elementSize = static_cast<vireo_int64>(sizeof(wchar_t));
            const vireo_int64 elements = (in_bytes + elementSize - 1) / elementSize;
            io_buffer.Resize(VIREO_NUMBER_CAST(vireo_uint32, elements), false);
        }
    }

    SQLINTEGER AnsiTextSteps::GetDriverManagerCodeUnitSize()
    {
        return EncodingInfo::GetNumBytesInCodeUnit(vireo_wstring::GetDriverManagerEncoding());
    }

    SQLINTEGER AnsiTextSteps::ConvertTextInBytes(const SQLCHAR* in_text, SQLINTEGER in_length,
                                                 bool in_clampCapacity,
                                                 AutoArrayPtr<wchar_t>& io_buffer)
    {
        const vireo_int64 needed = ProcessConverter().GetSQLCHARToSQLWCHARMaxBufferLength(
            in_text, in_length, true, true);
        // With the clamp, an estimate of 3,000,000,000 becomes 2,147,483,647 instead of going
        // through the checked cast.
        const SQLINTEGER capacity =
            in_clampCapacity
                ? static_cast<SQLINTEGER>(
                      std::min<vireo_int64>(needed, std::numeric_limits<SQLINTEGER>::max()))
                : VIREO_NUMBER_CAST(SQLINTEGER, needed);
        ResizeForBytes(io_buffer, capacity);
        bool isTruncated = false;
        const SQLINTEGER length = CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(
            in_text, in_length, reinterpret_cast<SQLWCHAR*>(io_buffer.Get()), capacity, true,
            isTruncated);
        // Text that did not fit, which a clamped capacity makes possible, is an error rather than
        // a shortened result.
        if (isTruncated)
        {
            CInterfaceUtilities::ThrowConversionError();
        }
        return length;
    }

    // Converts nothing; the returned capacity can be slightly below the real allocation, which is
    // rounded up to whole elements.
    SQLINTEGER AnsiTextSteps::AllocateBytes(const SQLCHAR* in_buffer, SQLINTEGER in_bufferLength,
                                            vireo_int64 in_maxCapacity,
                                            AutoArrayPtr<wchar_t>& io_buffer)
    {
        const vireo_int64 needed = ProcessConverter().GetSQLCHARToSQLWCHARMaxBufferLength(
            in_buffer, in_bufferLength, true, false);
        const vireo_int64 capacity = std::min<vireo_int64>(needed, in_maxCapacity);
        ResizeForBytes(io_buffer, capacity);
        // The cast keeps the value as long as in_maxCapacity itself fits an SQLINTEGER.
        return static_cast<SQLINTEGER>(capacity);
    }
}
}
