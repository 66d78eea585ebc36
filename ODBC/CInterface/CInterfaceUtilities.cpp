/*
 * Moves text between the application's ANSI buffers and the wide buffers that the driver's wide
 * methods and the driver manager use. On the way in, ConvertText sizes a buffer and fills it with
 * converted text. On the way out, AllocateOutputBuffer provides a wide buffer, a wide method fills
 * it, and FinishOutputBuffer converts the result back, corrects the length and posts the
 * truncation warning. Two further methods copy wide text to and from driver-manager memory in
 * whole code units. The last functions find the encoding that applies to a handle. Byte counts and
 * character counts both occur, so each length must be read with its flag.
 */
#include "ODBC/CInterfaceUtilities.h"

#include <string.h>

#include <algorithm>
#include <string>

#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/Connection.h"
#include "ODBC/Descriptor.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/Statement.h"
#include "RUR/IConnection.h"
#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/IWStringConverter.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_wstring.h"
#include "vireotools.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        IODBCStringConverter& GetConverter()
        {
            Platform* const platform = Platform::GetPlatform();
            VIREO_ASSERT(platform);
            return *platform->GetODBCStringConverter();
        }

        // Returned as 64 bits so that products with a 32-bit length are computed in 64 bits:
        // 1,073,741,824 units of 4 bytes make 4,294,967,296 bytes, too many for 32 bits.
        vireo_int64 GetDriverManagerCodeUnitSize()
        {
            return EncodingInfo::GetNumBytesInCodeUnit(vireo_wstring::GetDriverManagerEncoding());
        }

        // Where an ANSI text may be cut at or before in_limit bytes without
        // splitting a character. Only a cut text pays for the search.
        size_t FindCharacterBoundary(const std::string& in_ansi, size_t in_limit,
                                     const vireo_wstring& in_text, EncodingType in_encoding)
        {
            // Text that fits needs no search, and past this point in_ansi[in_limit] is a valid
            // index.
            if (in_limit >= in_ansi.size())
            {
                return in_ansi.size();
            }
            // In UTF-8 the byte value alone shows whether a cut falls inside a character. The four
            // letters of "café" take 5 bytes; a limit of 4 lands on the second byte of "é", so the
            // cut moves back to 3 and leaves "caf".
            if (ENC_UTF8 == in_encoding)
            {
                // A continuation byte at the cut belongs to a character that
                // started before it.
                while ((0 < in_limit) &&
                       (0x80 == (static_cast<unsigned char>(in_ansi[in_limit]) & 0xC0)))
                {
                    --in_limit;
                }
                return in_limit;
            }
            // With one byte per character every position is a boundary.
            if (1 == EncodingInfo::GetMaxBytesInCodePoint(in_encoding))
            {
                return in_limit;
            }
            // Any other multi-byte encoding: whole characters, one at a time.
            size_t boundary = 0;
            // Trail bytes of such encodings can look like lead bytes or ASCII, so the cut is found
            // from the wide text instead, by adding up the encoded size of each character. With
            // three 2-byte characters and a limit of 5, the sum goes 2, 4, then 6 would pass the
            // limit, and 4 is returned. This relies on in_ansi being in_text in the same encoding.
            const vireo_int32 units = in_text.GetLength();
            for (vireo_int32 index = 0; index < units;)
            {
                // A code point above 0xFFFF occupies two units, a surrogate pair, which must be
                // encoded together.
                const vireo_int32 width = (0xFFFF < in_text.Char32At(index)) ? 2 : 1;
                const size_t bytes =
                    in_text.Substr(index, width).GetAsAnsiString(in_encoding).size();
                if (boundary + bytes > in_limit)
                {
                    break;
                }
                boundary += bytes;
                index += width;
            }
            return boundary;
        }

        // The caller's mark holds the handle, and so what frees the
        // connection with it.
        Connection* FindConnectionOf(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                     const char* in_functionName)
        {
            switch (in_handleType)
            {
                case SQL_HANDLE_DBC:
                    return GetHandleObject<Connection>(in_handle, in_functionName);
                case SQL_HANDLE_STMT:
                {
                    Statement* const statement =
                        GetHandleObject<Statement>(in_handle, in_functionName);
                    // A handle that yields no object gives null here, which the caller treats like
                    // a handle type without a connection.
                    return (nullptr == statement) ? nullptr : statement->GetParentConnection();
                }
                case SQL_HANDLE_DESC:
                {
                    Descriptor* const descriptor =
                        GetHandleObject<Descriptor>(in_handle, in_functionName);
                    return (nullptr == descriptor) ? nullptr : descriptor->GetParentConnection();
                }
                // Environment handles end here too, as they belong to no single connection.
                default:
                    return nullptr;
            }
        }
    }

    // Returns the converted length. Null text gives 0 and leaves out_isTruncated as the caller set
    // it, so the caller must initialise the flag. Text that cannot be converted also gives 0 but
    // sets the flag, which is how the two cases differ.
    vireo_int32 CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(
        const SQLCHAR* in_text, vireo_int32 in_length, SQLWCHAR* out_buffer,
        vireo_int32 in_capacity, bool in_isCapacityInBytes, bool& out_isTruncated)
    {
        if (nullptr == in_text)
        {
            return 0;
        }
        VIREO_ASSERT((0 <= in_length) || (SQL_NTS == in_length));
        // Bytes that are no character of the application encoding would
        // become replacement characters, other text than the application's.
        vireo_wstring text;
        if (!GetConverter().ConvertSQLCHARCharsToWString(in_text, in_length, false, text))
        {
            out_isTruncated = true;
            return 0;
        }
        return GetConverter().ConvertWStringToSQLWCHARString(
            text, reinterpret_cast<unsigned char*>(out_buffer), in_capacity, in_isCapacityInBytes,
            out_isTruncated);
    }

    // Converts wide text to the application's encoding, cuts it at a character boundary if needed
    // and terminates it. out_length receives the full length before the cut, so the application
    // can see how large a buffer it needs. With a null out_buffer, neither out_length nor
    // out_isTruncated is written.
    template <typename LengthT>
    void CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer(
        const SQLWCHAR* in_text, vireo_int32 in_length, SQLCHAR* out_buffer,
        LengthT in_bufferLength, LengthT* out_length, bool in_isLengthInBytes,
        EncodingType in_connectionEncoding, bool& out_isTruncated)
    {
        if (nullptr == out_buffer)
        {
            return;
        }
        vireo_wstring text;
        GetConverter().ConvertSQLWCHARCharsToWString(
            reinterpret_cast<const unsigned char*>(in_text), in_length, in_isLengthInBytes, text,
            false);
        const EncodingType appEncoding = vireo_wstring::GetAppCharEncoding();
        const std::string ansi = text.GetAsAnsiString(appEncoding);

        // Every count is a size_t: a length place of 16 bits must not cut the
        // text at 32 KB.
        const size_t fullLength = ansi.size();
        // A length beyond the type's range is reported as its maximum: 40000 bytes become 32767
        // for a SQLSMALLINT, not a negative number.
        if (nullptr != out_length)
        {
            const size_t largest = static_cast<size_t>(std::numeric_limits<LengthT>::max());
            *out_length = static_cast<LengthT>(std::min(fullLength, largest));
        }
        const size_t bufferLength =
            (0 < in_bufferLength) ? static_cast<size_t>(in_bufferLength) : 0;
        // Equality counts as truncation because the terminator needs a byte of its own: 5 bytes of
        // text need a buffer of 6.
        out_isTruncated = (fullLength >= bufferLength);
        // No room even for the terminator, so the buffer stays untouched; length and flag are
        // already set. This also keeps bufferLength - 1 below from wrapping around.
        if (0 == bufferLength)
        {
            return;
        }
        const size_t count =
            FindCharacterBoundary(ansi, std::min(fullLength, bufferLength - 1), text, appEncoding);
        size_t bound = bufferLength;
        if (!in_isLengthInBytes)
        {
            bound *= EncodingInfo::GetNumBytesInCodeUnit(in_connectionEncoding);
        }
        Vireo::vireo_strncpy(reinterpret_cast<char*>(out_buffer), bound, ansi.data(),
                             static_cast<vireo_uint32>(count));
        // count is at most bufferLength - 1, so the terminator lands inside the buffer, right
        // after the last whole character.
        out_buffer[count] = 0;
    }

    // The template bodies live in this source file, so a caller elsewhere can link only against
    // the length types instantiated here. A new length type needs its own line.
    template void CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer<SQLSMALLINT>(
        const SQLWCHAR*, vireo_int32, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*, bool, EncodingType,
        bool&);
    template void CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer<SQLINTEGER>(
        const SQLWCHAR*, vireo_int32, SQLCHAR*, SQLINTEGER, SQLINTEGER*, bool, EncodingType, bool&);

    // Copies driver-manager text into io_copy and returns its length in code units. in_length
    // counts code units as well, or is SQL_NTS. The copy carries no terminator, so the returned
    // length must travel with it: "abc" in UTF-16 fills 6 bytes and returns 3.
    vireo_int32 CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(
        const SQLWCHAR* in_text, vireo_int32 in_length, AutoArrayPtr<unsigned char>& io_copy)
    {
        VIREO_ASSERT(in_text);
        const vireo_int64 codeUnitByteSize = GetDriverManagerCodeUnitSize();
        vireo_int64 numberBytes = 0;
        if (SQL_NTS == in_length)
        {
            // This length is in bytes, unlike in_length, hence the check that it divides into
            // whole code units.
            numberBytes =
                Platform::GetPlatform()->GetWStringConverter()->GetNulTerminatedStringLength(
                    in_text, vireo_wstring::GetDriverManagerEncoding());
            VIREO_ASSERT(0 == (numberBytes % codeUnitByteSize));
        }
        else
        {
            VIREO_ASSERT(0 <= in_length);
            numberBytes = in_length * codeUnitByteSize;
        }
        io_copy.Resize(VIREO_NUMBER_CAST(vireo_uint32, numberBytes), false);
        if (0 < numberBytes)
        {
            memcpy(io_copy.Get(), in_text, static_cast<size_t>(numberBytes));
        }
        return static_cast<vireo_int32>(numberBytes / codeUnitByteSize);
    }

    // Writes a wide method's result to the driver manager's buffer. in_isLengthInBytes governs
    // both in_textLength and in_capacity; everything is brought to bytes before comparing. With
    // in_withTerminator the copy must hold the terminator behind the text, because text and
    // terminator are copied in one piece when they fit.
    void CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(
        const AutoArrayPtr<unsigned char>& in_copy, vireo_int32 in_textLength, SQLWCHAR* out_buffer,
        vireo_int32 in_capacity, bool in_isLengthInBytes, bool& out_isTruncated,
        bool in_withTerminator)
    {
        const vireo_int64 unit = GetDriverManagerCodeUnitSize();
        const vireo_int64 terminator = in_withTerminator ? unit : 0;
        // A negative length is taken as empty text, which still needs its terminator if one was
        // asked for.
        const vireo_int64 length = std::max<vireo_int64>(in_textLength, 0);
        const vireo_int64 need = in_isLengthInBytes ? (length + terminator)
                                                    : (length * unit + terminator);
        const vireo_int64 capacity =
            std::max<vireo_int64>(in_isLengthInBytes ? in_capacity : in_capacity * unit, 0);
        if (nullptr == out_buffer)
        {
            // Nothing can be written, so the flag tells whether there was anything to write. With
            // a terminator that is true even for empty text.
            out_isTruncated = (0 != need);
            return;
        }
        unsigned char* const output = reinterpret_cast<unsigned char*>(out_buffer);
        // A wide method that cut its own output reported the full length: the
        // request is then cut at what the copy holds.
        const vireo_int64 available = in_copy.GetLength();
        if ((need <= capacity) && (need <= available))
        {
            memcpy(output, in_copy.Get(), static_cast<size_t>(need));
            out_isTruncated = false;
            return;
        }
        out_isTruncated = true;
        // Bounded on both sides: no write past the caller's buffer and no read past the copy.
        const vireo_int64 room = std::min(capacity, available);
        if (!in_withTerminator)
        {
            memcpy(output, in_copy.Get(), static_cast<size_t>(room));
            return;
        }
        // Not even a terminator fits, so the buffer is left as it was and only the flag reports
        // the cut.
        if (room < unit)
        {
            return;
        }
        // Whole code units only, so the terminator stays aligned.
        const vireo_int64 text = (room / unit) * unit - unit;
        memcpy(output, in_copy.Get(), static_cast<size_t>(text));
        memset(output + text, 0, static_cast<size_t>(unit));
    }

    // A source position that can be passed to ConvertText, which reports it if the size it
    // computes is out of range.
    const CInterfaceUtilities::CastSite CInterfaceUtilities::RECIPE_CAST_SITE = {
        "PrepareInputText", __FILE__, __LINE__
    };

    // Sizes io_buffer for the text, then converts into it. Returns false when the text has bytes
    // that are invalid in the application encoding or does not fit; out_length is to be used only
    // after true. Null text that passes the sizing step counts as success with length 0.
    bool CInterfaceUtilities::ConvertText(const SQLCHAR* in_text, vireo_int32 in_length,
                                          const CastSite& in_site, AutoArrayPtr<wchar_t>& io_buffer,
                                          vireo_int32& out_length)
    {
        const vireo_int64 capacity =
            GetConverter().GetSQLCHARToSQLWCHARMaxBufferLength(in_text, in_length, false, true);
        // The cast is spelled out instead of using the macro so that the error carries the
        // position in in_site rather than this one.
        const vireo_int32 units =
            vireo_number_cast_Impl<vireo_int32, vireo_int64,
                                   &Support::Impl::ThrowErrorBehavior<vireo_int32, vireo_int64>>::
                Check(capacity, in_site.m_function, in_site.m_file, in_site.m_line);
        io_buffer.Resize(static_cast<vireo_uint32>(units), false);
        bool isTruncated = false;
        // units is a count of characters, not bytes, which is what the false argument says.
        out_length = ConvertSQLCHARBufferToSQLWCHARBuffer(
            in_text, in_length, reinterpret_cast<SQLWCHAR*>(io_buffer.Get()), units, false,
            isTruncated);
        return !isTruncated;
    }

    void CInterfaceUtilities::ThrowConversionError()
    {
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR,
                                   vireo_wstring(L"InputStringToUnicodeConvErr"), -1, -1));
    }

    // Uses the same diagnostic code as ThrowInvalidBufferLength, but its message takes three
    // parameters in this order: argument name, actual length, limit. The name must be UTF-8.
    void CInterfaceUtilities::ThrowTextTooLong(const char* in_argument, vireo_int64 in_length,
                                               vireo_int64 in_limit)
    {
        VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, vireo_wstring(L"InputTextTooLong"),
                                   { vireo_wstring::CreateFromUTF8(in_argument),
                                     NumberConverter::ConvertInt64ToWString(in_length),
                                     NumberConverter::ConvertInt64ToWString(in_limit) }));
    }

    // Prepares the wide buffer that a wide method fills before FinishOutputBuffer reads it.
    // Returns the capacity to give that method, which can be 0 although one element is allocated.
    // A negative length throws before io_buffer is touched.
    vireo_int32 CInterfaceUtilities::AllocateOutputBuffer(const SQLCHAR* in_buffer,
                                                          vireo_int32 in_bufferLength,
                                                          vireo_int64 in_maxCapacity,
                                                          AutoArrayPtr<wchar_t>& io_buffer)
    {
        if (0 > in_bufferLength)
        {
            ThrowInvalidBufferLength();
        }
        // A capacity beyond the wide method's length type is capped rather
        // than refused: the wide method then cuts only texts that long.
        const vireo_int64 capacity = std::min<vireo_int64>(
            GetConverter().GetSQLCHARToSQLWCHARMaxBufferLength(in_buffer, in_bufferLength, false,
                                                               false),
            in_maxCapacity);
        const vireo_int32 units = VIREO_NUMBER_CAST(vireo_int32, capacity);
        // The buffer starts as empty text: a wide method may succeed without
        // writing it (an application descriptor record has no name), and the
        // text is read back up to its terminator. One element, of 4 bytes,
        // terminates in every driver-manager encoding.
        io_buffer.Resize(static_cast<vireo_uint32>(std::max<vireo_int32>(units, 1)), false);
        io_buffer.Get()[0] = 0;
        return units;
    }

    // Second half of the output path after AllocateOutputBuffer. in_wide must be terminated, since
    // it is read with SQL_NTS. Returns whether the text was cut and posts the warning in that
    // case. A null out_buffer means the application asked for no text: no warning, and the wide
    // method's length stands.
    template <typename LengthT>
    bool CInterfaceUtilities::FinishOutputBuffer(const SQLWCHAR* in_wide, SQLCHAR* out_buffer,
                                                 LengthT in_bufferLength, LengthT* io_length,
                                                 EncodingType in_connectionEncoding,
                                                 IWarningListener& io_listener)
    {
        if (nullptr == out_buffer)
        {
            return false;
        }
        // Starts as true so that a buffer of length 0, which skips the conversion, is still
        // reported as truncated.
        bool isTruncated = true;
        // An empty wide buffer holds nothing to read, not even a terminator:
        // the ANSI buffer stays untouched and the wide method's length stands.
        if (0 < in_bufferLength)
        {
            LengthT ansiLength = 0;
            ConvertSQLWCHARBufferToSQLCHARBuffer(in_wide, SQL_NTS, out_buffer, in_bufferLength,
                                                 &ansiLength, false, in_connectionEncoding,
                                                 isTruncated);
            // The length is raised but never lowered. Four wide characters of "café" become 5
            // bytes in UTF-8, so 4 is replaced by 5. If the wide method cut its own output and
            // reported 5000, the shorter converted part must not hide that full length.
            if ((nullptr != io_length) && (*io_length < ansiLength))
            {
                *io_length = ansiLength;
            }
        }
        if (isTruncated)
        {
            io_listener.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR,
                                    vireo_wstring(L"StrRightTruncWarn"), -1, -1);
        }
        return isTruncated;
    }

    template bool CInterfaceUtilities::FinishOutputBuffer<SQLSMALLINT>(
        const SQLWCHAR*, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*, EncodingType, IWarningListener&);
    template bool CInterfaceUtilities::FinishOutputBuffer<SQLINTEGER>(
        const SQLWCHAR*, SQLCHAR*, SQLINTEGER, SQLINTEGER*, EncodingType, IWarningListener&);

    void CInterfaceUtilities::ThrowInvalidBufferLength()
    {
        VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                   vireo_wstring(L"InvalidStrOrBuffLen"), -1, -1));
    }

    EncodingType GetSqlCCharEncodingOf(Connection& in_connection)
    {
        // The context is a private base of the connection; its RUR
        // connection hands it out.
        RUR::IConnection* const rurConnection = in_connection.GetRURConnection();
        VIREO_ASSERT(rurConnection);
        RUR::IConnection::DataAccessApiContext& context =
            RUR::GetDataAccessApiContext(*rurConnection);
        // The static_cast below checks nothing at run time, so the tag has to confirm that the
        // context really is the ODBC one.
        VIREO_ASSERT(RUR::IConnection::OdbcContext::ODBC_API_TAG == context.m_apiTag);
        return static_cast<RUR::IConnection::OdbcContext&>(context).GetSqlCCharEncoding();
    }

    // Gives the encoding of the connection behind a connection, statement or descriptor handle.
    // Other handle types, and handles for which no object is found, get the application-wide
    // encoding instead, so the caller receives a usable value without a connection.
    EncodingType GetAppCharEncodingFromHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                              const char* in_functionName)
    {
        Connection* const connection = FindConnectionOf(in_handleType, in_handle, in_functionName);
        return (nullptr == connection) ? vireo_wstring::GetAppCharEncoding()
                                       : GetSqlCCharEncodingOf(*connection);
    }
}
}
