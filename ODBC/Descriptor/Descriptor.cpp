#include "ODBC/Descriptor.h"

#include <cstring>
#include <functional>
#include <new>

#include "ODBC/Connection.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/EntryExceptionTranslator.h"
#include "ODBC/InvalidTypeException.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/LocalizableDiagnosticBuilder.h"
#include "Support/VoidPtrConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

#define DESCRIPTOR_ENTRANCE(fn) ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, "Vireo::ODBC", "Descriptor", fn)

namespace Vireo
{
namespace ODBC
{
    static_assert(sizeof(SQLLEN) == sizeof(void*), "SQLLEN is pointer-wide");
    static_assert(sizeof(SQLULEN) == sizeof(void*), "SQLULEN is pointer-wide");
    static_assert(sizeof(SQLBIGINT) == 8, "SQLBIGINT is 64 bits");
    static_assert(sizeof(SQLWCHAR) == 2, "SQLWCHAR is 16 bits under unixODBC");

    namespace
    {
        // Room for any non-string field value, aligned for the widest.
        union FieldValue
        {
            SQLSMALLINT m_int16;
            SQLUSMALLINT m_uint16;
            SQLINTEGER m_int32;
            SQLUINTEGER m_uint32;
            SQLLEN m_native;
            SQLULEN m_unsignedNative;
            SQLPOINTER m_pointer;
        };

        // The seven type fields a copy carries, with the length code each is
        // set with.
        struct CopiedField
        {
            SQLSMALLINT m_field;
            SQLINTEGER m_lengthCode;
        };

        const CopiedField COPIED_RECORD_FIELDS[] = {
            { SQL_DESC_CONCISE_TYPE, SQL_IS_SMALLINT },
            { SQL_DESC_DATETIME_INTERVAL_CODE, SQL_IS_SMALLINT },
            { SQL_DESC_DATETIME_INTERVAL_PRECISION, SQL_IS_INTEGER },
            { SQL_DESC_PRECISION, SQL_IS_SMALLINT },
            { SQL_DESC_SCALE, SQL_IS_SMALLINT },
            { SQL_DESC_LENGTH, SQL_IS_UINTEGER },
            { SQL_DESC_OCTET_LENGTH, SQL_IS_UINTEGER },
        };

        // Statement-owned sections rank before an explicit descriptor's own.
        int LockRank(const Descriptor& in_descriptor)
        {
            return in_descriptor.IsExplicit() ? 1 : 0;
        }

        bool LocksBefore(const Descriptor& in_left, const Descriptor& in_right)
        {
            const int leftRank = LockRank(in_left);
            const int rightRank = LockRank(in_right);
            if (leftRank != rightRank)
            {
                return leftRank < rightRank;
            }
            return std::less<const CriticalSection*>()(&in_left.GetCriticalSection(),
                                                       &in_right.GetCriticalSection());
        }

        // Numbers above the count, and record 0, are the kind's to judge.
        SQLUSMALLINT CheckRecordNumber(SQLSMALLINT in_recNumber)
        {
            if (in_recNumber < 0)
            {
                VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR,
                                           vireo_wstring(L"InvalidDescIndex")));
            }
            return static_cast<SQLUSMALLINT>(in_recNumber);
        }

        // A kind's unsupported type is HY021 with the kind's own key; it must
        // carry the key alone.
        ErrorException TranslateInvalidType(const InvalidTypeException& in_exception)
        {
            VIREO_ASSERT_MSG(!in_exception.HasPreformattedMessage() && !in_exception.HasMessageParams(),
                             "An invalid-type exception carries only a message key.");
            return ErrorException(DIAG_INCONSISTENT_DSCPTR_INFO, in_exception.GetComponentId(),
                                  in_exception.GetMessageKeyOrText());
        }
    }

    Descriptor::Descriptor(IMessageSource* in_messageSource, ILogger* in_log,
                           CriticalSection& in_criticalSection, Connection* in_parentConnection) :
        m_diagMgr(*in_messageSource, vireo_wstring(L""), vireo_wstring(L"")),
        m_log(in_log),
        m_criticalSection(in_criticalSection),
        m_parentConnection(in_parentConnection),
        m_callOwner(&m_ownCalls)
    {
    }

    Descriptor::~Descriptor()
    {
    }

    bool Descriptor::IsExplicit() const
    {
        return false;
    }

    void Descriptor::RegisterListener(IDescriptorListener* /* in_listener */)
    {
        VIREO_THROW(ODBCInternalException(vireo_wstring(L"CannotAssocNonExpDescWithDeleteListener")));
    }

    void Descriptor::UnregisterListener(IDescriptorListener* /* in_listener */)
    {
        VIREO_THROW(ODBCInternalException(vireo_wstring(L"CannotAssocNonExpDescWithDeleteListener")));
    }

    void Descriptor::DropRecord(SQLUSMALLINT /* in_recNumber */)
    {
        VIREO_THROW(ODBCInternalException(vireo_wstring(L"CannotDropRecOfImplRowDesc")));
    }

    void Descriptor::SetDescField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                                  SQLINTEGER in_length)
    {
        RejectReadOnlyField(in_field);
        const DescFieldType type = DescriptorHelper::GetFieldType(in_field, GetSqlTypeUtilities());
        FieldValue local;
        switch (type)
        {
            case DESC_FIELD_POINTER:
            case DESC_FIELD_WSTRING:
                SetField(in_recNumber, in_field, in_value, in_length);
                return;
            case DESC_FIELD_INT16:
                local.m_int16 = VoidPtrConverter::GetInt16FromVoidPtr(in_value);
                break;
            case DESC_FIELD_UINT16:
                local.m_uint16 = VoidPtrConverter::GetUInt16FromVoidPtr(in_value);
                break;
            case DESC_FIELD_INT32:
                local.m_int32 = VoidPtrConverter::GetInt32FromVoidPtr(in_value);
                break;
            case DESC_FIELD_UINT32:
                local.m_uint32 = VoidPtrConverter::GetUInt32FromVoidPtr(in_value);
                break;
            case DESC_FIELD_INT_NATIVE:
                local.m_native = static_cast<SQLLEN>(reinterpret_cast<intptr_t>(in_value));
                break;
            case DESC_FIELD_UINT_NATIVE:
                local.m_unsignedNative = static_cast<SQLULEN>(reinterpret_cast<uintptr_t>(in_value));
                break;
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidDescFieldType")));
        }
        SetField(in_recNumber, in_field, &local, in_length);
    }

    void Descriptor::SetHeaderField(SQLSMALLINT in_field, SQLPOINTER in_value)
    {
        if (!IsSupportedHeaderField(in_field))
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR,
                                       vireo_wstring(L"InvalidDescFieldIdent")));
        }
        SetField(0, in_field, in_value, 0);
    }

    void Descriptor::GetHeaderField(SQLSMALLINT in_field, SQLPOINTER out_value,
                                    SQLINTEGER* out_length) const
    {
        if (!IsSupportedHeaderField(in_field))
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"DescFieldNotSupported")));
        }
        GetField(nullptr, 0, in_field, out_value, 0, out_length, false);
    }

    void Descriptor::GetNonStringField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field,
                                       SQLPOINTER out_value) const
    {
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr == out_value)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidOutputBuff")));
        }
        if (DescriptorHelper::IsStringField(in_field))
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"CannotGetStrDescFieldInNonStrMethod")));
        }
        GetField(nullptr, in_recNumber, in_field, out_value, 0, nullptr, false);
    }

    void Descriptor::CopyCommonHeaderFields(const Descriptor& in_source)
    {
        SQLSMALLINT count = 0;
        SQLPOINTER arrayStatusPtr = nullptr;
        in_source.GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
        in_source.GetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, &arrayStatusPtr, nullptr);
        m_header.SetCount(count);
        m_header.SetArrayStatusPtr(static_cast<SQLUSMALLINT*>(arrayStatusPtr));
    }

    void Descriptor::CopyCommonRecordFields(const Descriptor& in_source, SQLUSMALLINT in_sourceRecNumber,
                                            SQLUSMALLINT in_targetRecNumber)
    {
        for (const CopiedField& copied : COPIED_RECORD_FIELDS)
        {
            FieldValue value;
            std::memset(&value, 0, sizeof(value));
            in_source.GetNonStringField(in_sourceRecNumber, copied.m_field, &value);
            SetField(in_targetRecNumber, copied.m_field, &value, copied.m_lengthCode);
        }
    }

    const SqlDataTypeUtilities& Descriptor::GetSqlTypeUtilities() const
    {
        return *m_parentConnection->GetRURConnection()->GetSqlDataTypeUtilities();
    }

    void Descriptor::LogFieldIdentifier(const char* in_function, SQLSMALLINT in_field) const
    {
        if (!Impl::WillLogOrTr4ce(m_log, LOG_INFO))
        {
            return;
        }
        const auto found = DescFieldStrings.find(in_field);
        const char* name = (DescFieldStrings.end() == found) ? "Unknown FieldIdentifier" : found->second;
        INFO_LOG(m_log, "Vireo::ODBC", "Descriptor", in_function, "FieldIdentifier: %s (%d)", name,
                 static_cast<int>(in_field));
    }

    SQLRETURN Descriptor::Finish() const
    {
        return m_diagMgr.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }

    SQLRETURN Descriptor::HandleCurrentException(const char* in_function, FunctionKind in_kind)
    {
        try
        {
            try
            {
                throw;
            }
            catch (const NoDataException&)
            {
                if (READING_FUNCTION == in_kind)
                {
                    return SQL_NO_DATA;
                }
                throw;
            }
            catch (const InvalidTypeException& e)
            {
                if (WRITING_FUNCTION == in_kind)
                {
                    throw TranslateInvalidType(e);
                }
                throw;
            }
        }
        catch (...)
        {
            try
            {
                const ErrorException error = EntryExceptionTranslator::Translate();
                m_diagMgr.PostError(error);
                ERROR_LOG(m_log, "Vireo::ODBC", "Descriptor", in_function, error);
            }
            catch (...)
            {
                ErrorException::LogCurrentException(m_log, __FILE__, "Vireo::ODBC", "Descriptor",
                                                    in_function, __LINE__);
            }
        }
        return SQL_ERROR;
    }

    SQLRETURN Descriptor::SQLSetDescFieldW(SQLSMALLINT in_recNumber, SQLSMALLINT in_field,
                                           SQLPOINTER in_value, SQLINTEGER in_bufferLength)
    {
        DESCRIPTOR_ENTRANCE("SQLSetDescFieldW");
        m_diagMgr.Clear();
        LogFieldIdentifier("SQLSetDescFieldW", in_field);
        try
        {
            CriticalSectionLock lock(m_criticalSection);
            const SQLUSMALLINT recNumber = CheckRecordNumber(in_recNumber);
            if (SQL_DESC_BIND_TYPE == in_field)
            {
                // An SQLINTEGER, whatever the field table's native width says.
                RejectReadOnlyField(in_field);
                SQLINTEGER bindType =
                    static_cast<SQLINTEGER>(VoidPtrConverter::GetUInt32FromVoidPtr(in_value));
                SetField(recNumber, in_field, &bindType, static_cast<SQLINTEGER>(sizeof(bindType)));
            }
            else
            {
                SetDescField(recNumber, in_field, in_value, in_bufferLength);
            }
            return Finish();
        }
        catch (...)
        {
            return HandleCurrentException("SQLSetDescFieldW", WRITING_FUNCTION);
        }
    }

    SQLRETURN Descriptor::SQLGetDescFieldW(SQLSMALLINT in_recNumber, SQLSMALLINT in_field,
                                           SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                           SQLINTEGER* out_length)
    {
        DESCRIPTOR_ENTRANCE("SQLGetDescFieldW");
        m_diagMgr.Clear();
        LogFieldIdentifier("SQLGetDescFieldW", in_field);
        try
        {
            CriticalSectionLock lock(m_criticalSection);
            const SQLUSMALLINT recNumber = CheckRecordNumber(in_recNumber);
            if (SQL_DESC_BIND_TYPE == in_field)
            {
                SQLINTEGER bindType = 0;
                GetField(&m_diagMgr, recNumber, in_field, &bindType,
                         static_cast<SQLINTEGER>(sizeof(bindType)), nullptr, false);
                if (nullptr != out_value)
                {
                    std::memcpy(out_value, &bindType, sizeof(bindType));
                }
                if (nullptr != out_length)
                {
                    *out_length = static_cast<SQLINTEGER>(sizeof(bindType));
                }
            }
            else
            {
                GetField(&m_diagMgr, recNumber, in_field, out_value, in_bufferLength, out_length, false);
            }
            return Finish();
        }
        catch (...)
        {
            return HandleCurrentException("SQLGetDescFieldW", READING_FUNCTION);
        }
    }

    SQLRETURN Descriptor::SQLGetDescRecW(SQLSMALLINT in_recNumber, SQLWCHAR* out_name,
                                         SQLSMALLINT in_nameBufferLength, SQLSMALLINT* out_nameLength,
                                         SQLSMALLINT* out_type, SQLSMALLINT* out_subType,
                                         SQLLEN* out_length, SQLSMALLINT* out_precision,
                                         SQLSMALLINT* out_scale, SQLSMALLINT* out_nullable)
    {
        DESCRIPTOR_ENTRANCE("SQLGetDescRecW");
        m_diagMgr.Clear();
        try
        {
            CriticalSectionLock lock(m_criticalSection);
            GetRecord(&m_diagMgr, CheckRecordNumber(in_recNumber), out_name, in_nameBufferLength,
                      out_nameLength, out_type, out_subType, out_length, out_precision, out_scale,
                      out_nullable);
            return Finish();
        }
        catch (...)
        {
            return HandleCurrentException("SQLGetDescRecW", READING_FUNCTION);
        }
    }

    SQLRETURN Descriptor::SQLSetDescRec(SQLSMALLINT in_recNumber, SQLSMALLINT in_type,
                                        SQLSMALLINT in_subType, SQLLEN in_length, SQLSMALLINT in_precision,
                                        SQLSMALLINT in_scale, SQLPOINTER in_data, SQLLEN* in_octetLengthPtr,
                                        SQLLEN* in_indicatorPtr)
    {
        DESCRIPTOR_ENTRANCE("SQLSetDescRec");
        m_diagMgr.Clear();
        try
        {
            CriticalSectionLock lock(m_criticalSection);
            SetRecord(CheckRecordNumber(in_recNumber), in_type, in_subType, in_length, in_precision,
                      in_scale, in_data, in_octetLengthPtr, in_indicatorPtr);
            return Finish();
        }
        catch (...)
        {
            return HandleCurrentException("SQLSetDescRec", WRITING_FUNCTION);
        }
    }

    SQLRETURN Descriptor::SQLCopyDesc(Descriptor* in_source)
    {
        DESCRIPTOR_ENTRANCE("SQLCopyDesc");
        m_diagMgr.Clear();
        try
        {
            if (this == in_source)
            {
                return SQL_SUCCESS;
            }
            const bool targetFirst = LocksBefore(*this, *in_source);
            const CriticalSection& first =
                targetFirst ? m_criticalSection : in_source->GetCriticalSection();
            const CriticalSection& second =
                targetFirst ? in_source->GetCriticalSection() : m_criticalSection;
            // A statement's descriptors share its section: it is taken once
            // (taking it again would be harmless, but says less).
            CriticalSectionLock firstLock(first);
            if (&first != &second)
            {
                CriticalSectionLock secondLock(second);
                CopyDesc(*in_source);
            }
            else
            {
                CopyDesc(*in_source);
            }
            return Finish();
        }
        catch (...)
        {
            return HandleCurrentException("SQLCopyDesc", WRITING_FUNCTION);
        }
    }
}
}
