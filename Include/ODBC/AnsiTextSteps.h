#ifndef VIREO_ODBC_ANSITEXTSTEPS_H
#define VIREO_ODBC_ANSITEXTSTEPS_H

#include <sql.h>

#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/HandleObjectTraits.h"
#include "Support/AutoArrayPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // The text steps of the ANSI attribute, information and descriptor
    // exports around a wide method, where the wide method counts its text in
    // bytes of the driver-manager encoding (the cursor name and a
    // descriptor record's name count characters). Each step makes one
    // temporary wide buffer, released on every path.
    //
    // A handle object type HandleObjectT provides HandleObjectTraits and
    // GetSqlCCharEncodingOf(HandleObjectT&), found by argument-dependent
    // lookup.
    class AnsiTextSteps
    {
    public:
        // An ANSI text value reaches in_call(wide text, byte length) with an
        // explicit length; a null value stays null with the application's
        // length. HY090 "InvalidStrOrBuffLen" for a negative length other
        // than SQL_NTS, HY000 "InputStringToUnicodeConvErr" for text the
        // conversion cannot place. in_clampCapacity: a capacity beyond 32
        // bits is cut to the largest SQLINTEGER instead of failing with
        // "NumberCastError".
        template <class CallT>
        static SQLRETURN SetTextInBytes(SQLPOINTER in_value, SQLINTEGER in_length, CallT&& in_call,
                                        bool in_clampCapacity = false)
        {
            if (nullptr == in_value)
            {
                return in_call(nullptr, in_length);
            }
            Support::AutoArrayPtr<wchar_t> buffer;
            const SQLINTEGER length = ConvertTextInBytes(static_cast<const SQLCHAR*>(in_value),
                                                         in_length, in_clampCapacity, buffer);
            return in_call(buffer.Get(), length);
        }

        // A text result in bytes around in_call(wide buffer, capacity): the
        // capacity is what in_bufferLength (>= 0) ANSI bytes can become, at
        // most in_maxCapacity; without an output buffer in_call gets null and
        // in_lengthWithoutBuffer. The wide method's byte length becomes
        // characters on every return code; on success the text reaches the
        // application's buffer, the larger of the character count and the
        // ANSI length is reported, and a cut posts 01004 and answers
        // SQL_SUCCESS_WITH_INFO.
        template <class LengthT, class HandleObjectT, class CallT>
        static SQLRETURN GetTextInBytes(HandleObjectT& io_object, SQLPOINTER out_value,
                                        LengthT in_bufferLength, LengthT* io_length,
                                        vireo_int64 in_maxCapacity, LengthT in_lengthWithoutBuffer,
                                        CallT&& in_call)
        {
            Support::AutoArrayPtr<wchar_t> buffer;
            SQLRETURN result = SQL_SUCCESS;
            if (nullptr == out_value)
            {
                result = in_call(nullptr, in_lengthWithoutBuffer);
            }
            else
            {
                const SQLINTEGER capacity = AllocateBytes(static_cast<const SQLCHAR*>(out_value),
                                                          in_bufferLength, in_maxCapacity, buffer);
                result = in_call(buffer.Get(), static_cast<LengthT>(capacity));
            }
            if (nullptr != io_length)
            {
                *io_length = static_cast<LengthT>(*io_length / GetDriverManagerCodeUnitSize());
            }
            if (SQL_SUCCEEDED(result) && (nullptr != out_value) &&
                CInterfaceUtilities::FinishOutputBuffer<LengthT>(
                    reinterpret_cast<const SQLWCHAR*>(buffer.Get()), static_cast<SQLCHAR*>(out_value),
                    in_bufferLength, io_length, GetSqlCCharEncodingOf(io_object),
                    *HandleObjectTraits<HandleObjectT>::GetDiagManager(io_object)))
            {
                result = SQL_SUCCESS_WITH_INFO;
            }
            return result;
        }

        // A text result in characters around in_call(wide buffer, capacity in
        // code units), whose length the wide method already counts in
        // characters: HY090 for a negative in_bufferLength with an output
        // buffer, a capacity of at most 32,767 code units, and the back
        // conversion as above.
        template <class HandleObjectT, class CallT>
        static SQLRETURN GetTextInChars(HandleObjectT& io_object, SQLCHAR* out_text,
                                        SQLSMALLINT in_bufferLength, SQLSMALLINT* io_length,
                                        CallT&& in_call)
        {
            if ((nullptr != out_text) && (0 > in_bufferLength))
            {
                CInterfaceUtilities::ThrowInvalidBufferLength();
            }
            Support::AutoArrayPtr<wchar_t> buffer;
            SQLWCHAR* wide = nullptr;
            const SQLSMALLINT capacity = CInterfaceUtilities::PrepareOutputBuffer<SQLSMALLINT>(
                out_text, in_bufferLength, buffer, wide);
            SQLRETURN result = in_call(wide, capacity);
            if (SQL_SUCCEEDED(result) &&
                CInterfaceUtilities::FinishOutputBuffer<SQLSMALLINT>(
                    wide, out_text, in_bufferLength, io_length, GetSqlCCharEncodingOf(io_object),
                    *HandleObjectTraits<HandleObjectT>::GetDiagManager(io_object)))
            {
                result = SQL_SUCCESS_WITH_INFO;
            }
            return result;
        }

        // 2 for UTF-16, 4 for UTF-32, 1 otherwise.
        static SQLINTEGER GetDriverManagerCodeUnitSize();

    private:
        // Converts the text into io_buffer with a terminator; returns its
        // byte length without it.
        static SQLINTEGER ConvertTextInBytes(const SQLCHAR* in_text, SQLINTEGER in_length,
                                             bool in_clampCapacity,
                                             Support::AutoArrayPtr<wchar_t>& io_buffer);

        // A wide buffer of the most bytes in_bufferLength (>= 0) ANSI bytes
        // can become, at most in_maxCapacity; returns that capacity.
        static SQLINTEGER AllocateBytes(const SQLCHAR* in_buffer, SQLINTEGER in_bufferLength,
                                        vireo_int64 in_maxCapacity,
                                        Support::AutoArrayPtr<wchar_t>& io_buffer);
    };
}
}

#endif
