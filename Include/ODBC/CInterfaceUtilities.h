#ifndef VIREO_ODBC_CINTERFACEUTILITIES_H
#define VIREO_ODBC_CINTERFACEUTILITIES_H

#include <limits>
#include <vector>

#include <sql.h>

#include "RUR/RURMetadataTableID.h"
#include "Support/AutoArrayPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/IWarningListener.h"
#include "Support/Variant.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;
    class Statement;
    class DiagManager;
    class Driver;

    // Text at the boundary between the application, the driver manager and
    // the handle objects, which work on wide text only.
    //
    // ANSI text (SQLCHAR) is in the process-wide application encoding, its
    // lengths in bytes. Wide text (SQLWCHAR) is in the process-wide
    // driver-manager encoding, whose code unit is 2, 4 or 1 bytes whatever
    // the driver manager's SQLWCHAR type is: a wide pointer is only a byte
    // address here. Temporary wide buffers are arrays of wchar_t counted in
    // code units, large enough for any code-unit size.
    //
    // Stateless; called concurrently from application and pool threads.
    class CInterfaceUtilities
    {
    public:
        // The largest buffer length a 16-bit (SQLSMALLINT) length argument
        // carries: the cap of a temporary buffer handed to such a method.
        static constexpr vireo_int64 MAX_SMALLINT_BUFFER_LENGTH = 32767;

        // Decodes in_length bytes (SQL_NTS: up to the zero byte) of ANSI text
        // and writes them as wide text with a terminator of one code unit
        // (when the capacity holds one). A null text returns 0 and touches
        // neither the output nor the flag. Returns the length written without
        // the terminator, in code units (bytes when in_isCapacityInBytes);
        // out_isTruncated tells whether the text did not fit, or is not text
        // in the application encoding (then nothing is written and 0 is
        // returned): either way the wide text would not be the
        // application's.
        static vireo_int32 ConvertSQLCHARBufferToSQLWCHARBuffer(
            const SQLCHAR* in_text, vireo_int32 in_length, SQLWCHAR* out_buffer,
            vireo_int32 in_capacity, bool in_isCapacityInBytes, bool& out_isTruncated);

        // Writes wide text (in_length code units, bytes when
        // in_isLengthInBytes, or SQL_NTS; it ends at its first zero code unit
        // in any case) into an ANSI buffer of in_bufferLength bytes. A null
        // output does nothing at all. Otherwise the full ANSI length N goes to
        // out_length (when given; a place too narrow for N receives its
        // largest value), the text is cut after its last whole character
        // within in_bufferLength - 1 bytes and terminated, and out_isTruncated
        // is set exactly when N >= in_bufferLength. in_connectionEncoding only
        // scales the bound of the copy. Instantiated for SQLSMALLINT and
        // SQLINTEGER.
        template <typename LengthT>
        static void ConvertSQLWCHARBufferToSQLCHARBuffer(
            const SQLWCHAR* in_text, vireo_int32 in_length, SQLCHAR* out_buffer,
            LengthT in_bufferLength, LengthT* out_length, bool in_isLengthInBytes,
            Support::EncodingType in_connectionEncoding, bool& out_isTruncated);

        // A task's private copy of a wide input (in_length code units or
        // SQL_NTS, measured once), without terminator; io_copy keeps its array
        // when the byte length is unchanged. Returns the length in code units.
        // A null text or a negative length other than SQL_NTS is an assertion
        // failure: the tasks keep a null argument as it is.
        static vireo_int32 CopySQLWCHARBufferFromDriverManager(
            const SQLWCHAR* in_text, vireo_int32 in_length,
            Support::AutoArrayPtr<unsigned char>& io_copy);

        // Copies a task's wide output (in_textLength code units, bytes when
        // in_isLengthInBytes, plus the terminator the wide method wrote when
        // in_withTerminator) into the application's buffer of in_capacity in
        // the same unit. A cut sets out_isTruncated and, with a terminator,
        // ends on a zero code unit; the copy is never read beyond its own
        // bytes. A null output only sets the flag when anything was to be
        // copied.
        static void CopySQLWCHARBufferToDriverManager(
            const Support::AutoArrayPtr<unsigned char>& in_copy, vireo_int32 in_textLength,
            SQLWCHAR* out_buffer, vireo_int32 in_capacity, bool in_isLengthInBytes,
            bool& out_isTruncated, bool in_withTerminator);

        // A wide task's constructor: replaces a wide input by the task's own
        // copy and its length in code units. A null text stays null with its
        // length, as the synchronous road passes it.
        template <typename LengthT>
        static void CopyTaskInput(SQLWCHAR*& io_text, LengthT& io_length,
                                  Support::AutoArrayPtr<unsigned char>& io_copy)
        {
            if (nullptr != io_text)
            {
                io_length = VIREO_NUMBER_CAST(
                    LengthT, CopySQLWCHARBufferFromDriverManager(io_text, io_length, io_copy));
                io_text = reinterpret_cast<SQLWCHAR*>(io_copy.Get());
            }
        }

        // An ANSI text argument for a wide method. A null text stays null
        // with the application's length. Otherwise the text is converted into
        // io_buffer, and its length in code units, checked against the wide
        // method's length type, replaces the application's: the wide method
        // never sees SQL_NTS. Throws HY090 "InvalidStrOrBuffLen" for a
        // negative length other than SQL_NTS, HY000
        // "InputStringToUnicodeConvErr" for text the conversion cannot place
        // (bytes that are no character of the application encoding, too)
        // and HY090 "InputTextTooLong", naming in_argument (the ODBC name of
        // the argument) and the limit, for a text longer than WideLengthT
        // can tell.
        template <typename WideLengthT>
        static WideLengthT PrepareInputText(const SQLCHAR* in_text, vireo_int32 in_length,
                                            Support::AutoArrayPtr<wchar_t>& io_buffer,
                                            SQLWCHAR*& out_text, const char* in_argument)
        {
            if (nullptr == in_text)
            {
                out_text = nullptr;
                return static_cast<WideLengthT>(in_length);
            }
            vireo_int32 length = 0;
            if (!ConvertText(in_text, in_length, RECIPE_CAST_SITE, io_buffer, length))
            {
                ThrowConversionError();
            }
            if (length > std::numeric_limits<WideLengthT>::max())
            {
                ThrowTextTooLong(in_argument, length, std::numeric_limits<WideLengthT>::max());
            }
            out_text = reinterpret_cast<SQLWCHAR*>(io_buffer.Get());
            return static_cast<WideLengthT>(length);
        }

        // The wide buffer for an ANSI output of in_bufferLength (>= 0) bytes:
        // room for the most code units that many bytes can become, capped at
        // the largest WideLengthT. A null output gets no buffer and keeps the
        // application's length. Returns the wide method's capacity.
        template <typename WideLengthT>
        static WideLengthT PrepareOutputBuffer(const SQLCHAR* in_buffer,
                                               vireo_int32 in_bufferLength,
                                               Support::AutoArrayPtr<wchar_t>& io_buffer,
                                               SQLWCHAR*& out_wide)
        {
            if (nullptr == in_buffer)
            {
                out_wide = nullptr;
                return static_cast<WideLengthT>(in_bufferLength);
            }
            const vireo_int32 capacity = AllocateOutputBuffer(
                in_buffer, in_bufferLength, std::numeric_limits<WideLengthT>::max(), io_buffer);
            out_wide = reinterpret_cast<SQLWCHAR*>(io_buffer.Get());
            return static_cast<WideLengthT>(capacity);
        }

        // After the wide method gave a valid result into the buffer of
        // PrepareOutputBuffer: the ANSI text into the application's buffer,
        // the larger of the wide method's length and the ANSI length through
        // io_length (when given), and 01004 "StrRightTruncWarn" on
        // io_listener when the text was cut. Returns whether it was cut.
        template <typename LengthT>
        static bool FinishOutputBuffer(const SQLWCHAR* in_wide, SQLCHAR* out_buffer,
                                       LengthT in_bufferLength, LengthT* io_length,
                                       Support::EncodingType in_connectionEncoding,
                                       Support::IWarningListener& io_listener);

        // Where a checked narrowing reports its failure.
        struct CastSite
        {
            const char* m_function;
            const char* m_file;
            long m_line;
        };

        // The core of PrepareInputText for a non-null text: a wide buffer of
        // the most code units the text can need (narrowed to 32 bits, a
        // failure reported at in_site) and the text converted into it, its
        // length in code units in out_length. Returns false when the text
        // could not be placed.
        static bool ConvertText(const SQLCHAR* in_text, vireo_int32 in_length,
                                const CastSite& in_site, Support::AutoArrayPtr<wchar_t>& io_buffer,
                                vireo_int32& out_length);

        // Throws HY000 "InputStringToUnicodeConvErr".
        [[noreturn]] static void ThrowConversionError();

        // Throws HY090 "InputTextTooLong": in_argument's text is in_length
        // code units long, more than the wide method's in_limit.
        [[noreturn]] static void ThrowTextTooLong(const char* in_argument, vireo_int64 in_length,
                                                  vireo_int64 in_limit);

        // Throws HY090 "InvalidStrOrBuffLen": the early refusal of a negative
        // buffer length.
        [[noreturn]] static void ThrowInvalidBufferLength();

        // The value type (an AttributeType) of an information type of
        // SQLGetInfo; HY000 "InvalidGetInfoField" for a number the driver
        // does not define. A switch: no table, no lock.
        static vireo_int32 GetInfoSqlType(SQLUSMALLINT in_infoType);

        // Appends the catalog argument of a catalog function: a given
        // catalog (even empty) unchanged; for a null one, on a data source
        // with catalogs and with SQL_ATTR_METADATA_ID off, the filter of
        // CatalogFunctionUtilities::GetFilterForNullCatalog (escaped as a
        // search pattern when in_isPattern); otherwise the null text.
        static void AddCatalogParameter(RUR::RURMetadataTableID in_tableId, Statement& in_statement,
                                        const Support::vireo_wstring& in_catalog, bool in_isPattern,
                                        std::vector<Support::Variant>& io_arguments);
        // Diagnostic retrieval. The diagnostic manager of a handle of the
        // given type, found in in_driver's handle maps, or null for a handle
        // that is not registered, a type that is no handle type or a null
        // driver; nothing is logged.
        static DiagManager* GetDiagManager(Driver* in_driver, SQLSMALLINT in_handleType,
                                           SQLHANDLE in_handle);

        // The handle's manager answers, found through the process-wide
        // driver (SQL_INVALID_HANDLE without one). The row and column of a
        // record belong to statements: any other handle type gets SQL_ERROR
        // for them.
        static SQLRETURN DoGetDiagFieldW(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                         SQLSMALLINT in_recNumber, SQLSMALLINT in_diagIdentifier,
                                         SQLPOINTER out_diagInfo, SQLSMALLINT in_bufferLength,
                                         SQLSMALLINT* out_stringLength);

        static SQLRETURN DoGetDiagRecW(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                       SQLSMALLINT in_recNumber, wchar_t* out_sqlState,
                                       SQLINTEGER* out_nativeError, wchar_t* out_messageText,
                                       SQLSMALLINT in_bufferLength, SQLSMALLINT* out_textLength);

    private:
        static const CastSite RECIPE_CAST_SITE;

        static vireo_int32 AllocateOutputBuffer(const SQLCHAR* in_buffer,
                                                vireo_int32 in_bufferLength,
                                                vireo_int64 in_maxCapacity,
                                                Support::AutoArrayPtr<wchar_t>& io_buffer);
    };

    // The application encoding a connection cached from its RUR connection
    // (GetSqlCCharEncoding of its context). The tasks call it unqualified, so
    // that a test double of a connection brings its own.
    Support::EncodingType GetSqlCCharEncodingOf(Connection& in_connection);

    // The application (ANSI) encoding that belongs to a handle: the cached
    // encoding of the connection of a connection, statement or descriptor;
    // the process-wide one for an environment, another type or a handle that
    // is not registered (which the lookup logs under in_functionName). Only
    // inside a call whose mark (ExportCallMark) holds the handle: the
    // connection is read through it.
    Support::EncodingType GetAppCharEncodingFromHandle(SQLSMALLINT in_handleType,
                                                       SQLHANDLE in_handle,
                                                       const char* in_functionName);
}
}

#endif
