#ifndef VIREO_ODBC_DESCRIPTORFUNCTIONS_H
#define VIREO_ODBC_DESCRIPTORFUNCTIONS_H

#include <new>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/AnsiTextSteps.h"
#include "ODBC/CInterfaceFrame.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/DirectExport.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ProfileLogger.h"
#include "Support/ErrorException.h"

namespace Vireo
{
namespace ODBC
{
    class Descriptor;

    // The application encoding of the descriptor's parent connection.
    Support::EncodingType GetSqlCCharEncodingOf(Descriptor& in_descriptor);

    // The bodies of the descriptor exports over the descriptor object type
    // (Descriptor in the driver, a recording double in the tests), which
    // provides the wide descriptor methods and GetSqlCCharEncodingOf. The
    // ANSI forms convert only the string fields; the wide method counts a
    // field's text in bytes and a record's name in characters.
    class DescriptorFunctions
    {
    public:
        template <class DescriptorT>
        static SQLRETURN GetDescFieldW(SQLHDESC in_handle, SQLSMALLINT in_recNumber,
                                       SQLSMALLINT in_field, SQLPOINTER out_value,
                                       SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength)
        {
            return RunDirectExport<DescriptorT>(
                in_handle, "SQLGetDescFieldW", SQL_API_SQLGETDESCFIELD, [&](DescriptorT& io_descriptor) {
                    return io_descriptor.SQLGetDescFieldW(in_recNumber, in_field, out_value,
                                                          in_bufferLength, out_stringLength);
                });
        }

        template <class DescriptorT>
        static SQLRETURN GetDescField(SQLHDESC in_handle, SQLSMALLINT in_recNumber,
                                      SQLSMALLINT in_field, SQLPOINTER out_value,
                                      SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength)
        {
            return RunDirectExport<DescriptorT>(
                in_handle, "SQLGetDescField", SQL_API_SQLGETDESCFIELD, [&](DescriptorT& io_descriptor) {
                    auto call = [&](SQLPOINTER out_wide, SQLINTEGER in_capacity) {
                        return io_descriptor.SQLGetDescFieldW(in_recNumber, in_field, out_wide,
                                                              in_capacity, out_stringLength);
                    };
                    if (!DescriptorHelper::IsStringField(in_field))
                    {
                        return call(out_value, in_bufferLength);
                    }
                    if (0 > in_bufferLength)
                    {
                        CInterfaceUtilities::ThrowInvalidBufferLength();
                    }
                    return AnsiTextSteps::GetTextInBytes<SQLINTEGER>(
                        io_descriptor, out_value, in_bufferLength, out_stringLength,
                        CInterfaceUtilities::MAX_SMALLINT_BUFFER_LENGTH, in_bufferLength, call);
                });
        }

        // A handle that is no descriptor also gets 0 in every output but the
        // name.
        template <class DescriptorT>
        static SQLRETURN GetDescRecW(SQLHDESC in_handle, SQLSMALLINT in_recNumber, SQLWCHAR* out_name,
                                     SQLSMALLINT in_bufferLength, SQLSMALLINT* out_stringLength,
                                     SQLSMALLINT* out_type, SQLSMALLINT* out_subType,
                                     SQLLEN* out_length, SQLSMALLINT* out_precision,
                                     SQLSMALLINT* out_scale, SQLSMALLINT* out_nullable)
        {
            return RunDirectExport<DescriptorT>(
                in_handle, "SQLGetDescRecW", SQL_API_SQLGETDESCREC,
                [&] {
                    for (SQLSMALLINT* output :
                         { out_stringLength, out_type, out_subType, out_precision, out_scale, out_nullable })
                    {
                        if (nullptr != output)
                        {
                            *output = 0;
                        }
                    }
                    if (nullptr != out_length)
                    {
                        *out_length = 0;
                    }
                },
                [](DescriptorT&) {},
                [&](DescriptorT& io_descriptor) {
                    return io_descriptor.SQLGetDescRecW(in_recNumber, out_name, in_bufferLength,
                                                        out_stringLength, out_type, out_subType,
                                                        out_length, out_precision, out_scale,
                                                        out_nullable);
                });
        }

        template <class DescriptorT>
        static SQLRETURN GetDescRec(SQLHDESC in_handle, SQLSMALLINT in_recNumber, SQLCHAR* out_name,
                                    SQLSMALLINT in_bufferLength, SQLSMALLINT* out_stringLength,
                                    SQLSMALLINT* out_type, SQLSMALLINT* out_subType, SQLLEN* out_length,
                                    SQLSMALLINT* out_precision, SQLSMALLINT* out_scale,
                                    SQLSMALLINT* out_nullable)
        {
            return RunDirectExport<DescriptorT>(
                in_handle, "SQLGetDescRec", SQL_API_SQLGETDESCREC, [&](DescriptorT& io_descriptor) {
                    return AnsiTextSteps::GetTextInChars(
                        io_descriptor, out_name, in_bufferLength, out_stringLength,
                        [&](SQLWCHAR* out_wide, SQLSMALLINT in_capacity) {
                            return io_descriptor.SQLGetDescRecW(in_recNumber, out_wide, in_capacity,
                                                                out_stringLength, out_type, out_subType,
                                                                out_length, out_precision, out_scale,
                                                                out_nullable);
                        });
                });
        }

        template <class DescriptorT>
        static SQLRETURN SetDescFieldW(SQLHDESC in_handle, SQLSMALLINT in_recNumber,
                                       SQLSMALLINT in_field, SQLPOINTER in_value,
                                       SQLINTEGER in_bufferLength)
        {
            return RunDirectExport<DescriptorT>(
                in_handle, "SQLSetDescFieldW", SQL_API_SQLSETDESCFIELD, [&](DescriptorT& io_descriptor) {
                    return io_descriptor.SQLSetDescFieldW(in_recNumber, in_field, in_value,
                                                          in_bufferLength);
                });
        }

        // A string value is converted with room for its terminator; a
        // capacity beyond 32 bits is cut rather than refused.
        template <class DescriptorT>
        static SQLRETURN SetDescField(SQLHDESC in_handle, SQLSMALLINT in_recNumber,
                                      SQLSMALLINT in_field, SQLPOINTER in_value,
                                      SQLINTEGER in_bufferLength)
        {
            return RunDirectExport<DescriptorT>(
                in_handle, "SQLSetDescField", SQL_API_SQLSETDESCFIELD, [&](DescriptorT& io_descriptor) {
                    auto call = [&](SQLPOINTER in_wide, SQLINTEGER in_length) {
                        return io_descriptor.SQLSetDescFieldW(in_recNumber, in_field, in_wide, in_length);
                    };
                    if (!DescriptorHelper::IsStringField(in_field))
                    {
                        return call(in_value, in_bufferLength);
                    }
                    return AnsiTextSteps::SetTextInBytes(in_value, in_bufferLength, call, true);
                });
        }

        template <class DescriptorT>
        static SQLRETURN SetDescRec(SQLHDESC in_handle, SQLSMALLINT in_recNumber, SQLSMALLINT in_type,
                                    SQLSMALLINT in_subType, SQLLEN in_length, SQLSMALLINT in_precision,
                                    SQLSMALLINT in_scale, SQLPOINTER in_data, SQLLEN* io_stringLength,
                                    SQLLEN* io_indicator)
        {
            return RunDirectExport<DescriptorT>(
                in_handle, "SQLSetDescRec", SQL_API_SQLSETDESCREC, [&](DescriptorT& io_descriptor) {
                    return io_descriptor.SQLSetDescRec(in_recNumber, in_type, in_subType, in_length,
                                                       in_precision, in_scale, in_data, io_stringLength,
                                                       io_indicator);
                });
        }

        // Both handles are looked up, each marked as any call's handle,
        // before either is used, and a missing one is logged once. The call
        // reports as a function of the source's connection; its errors go to
        // the target.
        template <class DescriptorT>
        static SQLRETURN CopyDesc(SQLHDESC in_sourceHandle, SQLHDESC in_targetHandle)
        {
            typedef HandleObjectTraits<DescriptorT> Traits;
            const char* const functionName = "SQLCopyDesc";
            ProfileLogger profileLogger(functionName);
            EventHandlerHelper events(SQL_API_SQLCOPYDESC);
            ExportCallMark targetMark;
            ExportCallMark sourceMark;
            try
            {
                Traits::BeforeLookup(functionName);
                DescriptorT* const target = targetMark.LookUpAndBegin(
                    [in_targetHandle] { return Traits::Lookup(in_targetHandle); });
                DescriptorT* const source = sourceMark.LookUpAndBegin(
                    [in_sourceHandle] { return Traits::Lookup(in_sourceHandle); });
                if ((nullptr == target) || (nullptr == source))
                {
                    Impl::LogFrameError(functionName, Traits::INVALID_HANDLE_MESSAGE);
                    return SQL_INVALID_HANDLE;
                }
                // The call works on the target, and only reads the source.
                targetMark.CountAsWork();
                if (DiagManager* const diagnostics = Traits::GetDiagManager(*target))
                {
                    diagnostics->OnCallBegun();
                }
                Traits::StartFunction(events, *source);
                return target->SQLCopyDesc(source);
            }
            catch (Support::ErrorException& e)
            {
                LogErrorMessage<DescriptorT>(in_targetHandle, e, functionName);
            }
            catch (std::bad_alloc&)
            {
                LogErrorMessage<DescriptorT>(in_targetHandle, Support::DIAG_MEM_ALLOC_ERR,
                                             Support::vireo_wstring(L"MemAllocErr"), functionName);
            }
            catch (...)
            {
                LogODBCApiException<DescriptorT>(in_targetHandle, functionName);
            }
            return SQL_ERROR;
        }
    };
}
}

#endif
