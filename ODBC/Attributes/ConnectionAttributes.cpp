#include "ODBC/ConnectionAttributes.h"

#include <cstdint>
#include <string>
#include <vector>

#include <sqlext.h>

#include "ODBC/ConnectionAttributesInfo.h"
#include "ODBC/DiagManager.h"
#include "ODBC/FrameDriver.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBC4Constants.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/StatementAttributesInfo.h"
#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/IStatement.h"
#include "RUR/RURConnProperties.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURStmtProperties.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const CONN_ATTRS_NAMESPACE = "Vireo::ODBC";
        const char* const CONN_ATTRS_CLASS = "ConnectionAttributes";

        // What the application passed, read as the integer ODBC carries in
        // the pointer-sized value.
        bool AsksForOne(SQLPOINTER in_value)
        {
            return 1 == reinterpret_cast<std::uintptr_t>(in_value);
        }

        [[noreturn]] void ThrowInvalidAttrIdent(const vireo_wstring& in_parameter)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR,
                                       OdbcErrInvalidAttrIdent,
                                       std::vector<vireo_wstring>{ in_parameter }));
        }

        [[noreturn]] void ThrowInvalidAttrIdent(SQLINTEGER in_attribute)
        {
            ThrowInvalidAttrIdent(vireo_wstring(std::to_string(in_attribute)));
        }

        [[noreturn]] void ThrowInvalidAttrVal()
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR,
                                       vireo_wstring(L"InvalidAttrVal")));
        }

        [[noreturn]] void ThrowAsyncNotSupported()
        {
            VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                       vireo_wstring(L"SetAsyncEnabNotSupported")));
        }

        [[noreturn]] void ThrowDTCNotSupported()
        {
            VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                       vireo_wstring(L"DTCNotSupported")));
        }

        bool IsDTCAttribute(SQLINTEGER in_attribute)
        {
            return (SQL_ATTR_ENLIST_IN_DTC == in_attribute) || (SQL_ATTR_ENLIST_IN_XA == in_attribute);
        }

        // An SQLGetInfo answer of type SQLUINTEGER; no answer is taken as 0,
        // which for both questions asked here means "not capable".
        vireo_unsigned_native InfoAnswer(const AttributeData* in_answer)
        {
            return (nullptr == in_answer) ? 0 : in_answer->GetUIntNativeValue();
        }

        const ConnectionAttributesInfo& ConnInfo()
        {
            return ConnectionAttributesInfo::s_instance;
        }

        const StatementAttributesInfo& StmtInfo()
        {
            return StatementAttributesInfo::s_instance;
        }
    }

    ConnectionAttributes::ConnectionAttributes(IConnectionAttributesOwner* in_connection,
                                               EnvironmentAttributes* /* in_environmentAttributes */) :
        Attributes(&in_connection->GetDiagManager()),
        m_connection(in_connection)
    {
        SetDefaults();
    }

    ConnectionAttributes::~ConnectionAttributes()
    {
    }

    void ConnectionAttributes::SetDefaults()
    {
        CriticalSectionLock lock(m_criticalSection);
        StoreValue(SQL_ATTR_ASYNC_ENABLE, AttributeData::MakeNewUIntNativeAttributeData(0));
        StoreValue(SQL_ATTR_METADATA_ID, AttributeData::MakeNewUInt32AttributeData(0));
        StoreValue(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, AttributeData::MakeNewUInt32AttributeData(0));
    }

    void ConnectionAttributes::Reset()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_connection->GetRURConnection()->Reset();
        SetDefaults();
        // The flags must agree with the defaults just restored, or a later
        // statement would start asynchronous while the attribute reads 0.
        // Switching off is never refused.
        m_connection->GetTaskContainer().SetExecutionModeAtomic(false);
        if (m_connection->GetStatementExecutionMode())
        {
            m_connection->SetStatementExecutionMode(false);
        }
    }

    void ConnectionAttributes::SetAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                            SQLINTEGER in_length)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_connection->GetLog(), CONN_ATTRS_NAMESPACE,
                                        CONN_ATTRS_CLASS, "SetAttribute");
        CriticalSectionLock lock(m_criticalSection);
        CheckCanBeSet(in_attribute, in_value, in_length);

        RUR::IConnection* const rurConnection = m_connection->GetRURConnection();
        const bool isStandard = ConnInfo().IsConnectionAttribute(in_attribute);
        AttributeType type = ATTR_UINT32;
        if (isStandard)
        {
            type = ConnInfo().GetAttributeType(in_attribute);
        }
        else if (StmtInfo().IsStatementAttribute(in_attribute))
        {
            if (SetStatementAttribute(in_attribute, in_value, in_length))
            {
                NotifyAttributeChanged(in_attribute, in_value, in_length);
            }
            return;
        }
        else if (rurConnection->IsCustomProperty(in_attribute))
        {
            type = rurConnection->GetCustomPropertyType(in_attribute);
        }
        else
        {
            INFO_LOG(m_connection->GetLog(), CONN_ATTRS_NAMESPACE, CONN_ATTRS_CLASS, "SetAttribute",
                     "Invalid attribute: %ld", static_cast<long>(in_attribute));
            ThrowInvalidAttrIdent(in_attribute);
        }

        AutoPtr<AttributeData> value(MakeNewAttrData(in_value, type, in_length));
        RUR::RURConnPropertyKey key;
        if (SQL_ATTR_RESET_CONNECTION == in_attribute)
        {
            ResetConnection(*value);
        }
        else if (ConnInfo().IsNonRURAttribute(in_attribute))
        {
            SetNonRURAttribute(in_attribute, value.Relinquish());
        }
        else if (isStandard &&
                 RUR::RURConnProperties::MapConnAttrKeyToRURConnPropKey(in_attribute, key))
        {
            SetRURAttribute(key, value.Relinquish());
        }
        else
        {
            rurConnection->SetCustomProperty(in_attribute, value.Relinquish());
        }
        NotifyAttributeChanged(in_attribute, in_value, in_length);
    }

    void ConnectionAttributes::CheckCanBeSet(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                             SQLINTEGER in_length)
    {
        if (SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE == in_attribute)
        {
            if (AsksForOne(in_value) &&
                (SQL_ASYNC_DBC_CAPABLE != InfoAnswer(m_connection->GetInfo(SQL_ASYNC_DBC_FUNCTIONS))))
            {
                ThrowAsyncNotSupported();
            }
        }
        else
        {
            // ODBC 3 applications set these on the statement's descriptors,
            // never on the connection.
            if (m_connection->GetDiagManager().IsAtLeastODBCVersion(SQL_OV_ODBC3) &&
                ((SQL_ATTR_ENABLE_AUTO_IPD == in_attribute) ||
                 (SQL_ATTR_APP_ROW_DESC == in_attribute) || (SQL_ATTR_APP_PARAM_DESC == in_attribute)))
            {
                ThrowInvalidAttrIdent(in_attribute);
            }
            if ((SQL_ATTR_ASYNC_ENABLE == in_attribute) && AsksForOne(in_value) &&
                (SQL_AM_NONE == InfoAnswer(m_connection->GetInfo(SQL_ASYNC_MODE))))
            {
                ThrowAsyncNotSupported();
            }
        }
        CheckTranslationAttribute(in_attribute, in_value, in_length);
        if (IsDTCAttribute(in_attribute))
        {
            ThrowDTCNotSupported();
        }
        if (ConnInfo().IsReadOnlyAttribute(in_attribute) ||
            StmtInfo().IsReadOnlyAttribute(in_attribute))
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR,
                                       vireo_wstring(L"CannotSetReadOnlyAttr")));
        }
    }

    void ConnectionAttributes::CheckTranslationAttribute(SQLINTEGER in_attribute,
                                                         SQLPOINTER in_value, SQLINTEGER in_length)
    {
        if ((SQL_ATTR_TRANSLATE_LIB != in_attribute) && (SQL_ATTR_TRANSLATE_OPTION != in_attribute))
        {
            return;
        }
        const AttributeData* const support =
            m_connection->GetRURConnection()->GetParentEnvironment()->GetParentDriver()->GetProperty(
                RUR::RUR_DRIVER_SUPPORT_TRANSLATION_ATTRIBUTES);
        if (1 != support->GetUInt32Value())
        {
            ThrowInvalidAttrIdent(in_attribute);
        }
        if ((SQL_ATTR_TRANSLATE_LIB != in_attribute) || (nullptr == in_value))
        {
            return;
        }
        if (0 == in_length)
        {
            ThrowInvalidAttrVal();
        }
        if (SQL_NTS == in_length)
        {
            AutoPtr<AttributeData> library(MakeNewAttrData(in_value, ATTR_WSTRING, in_length));
            if (library->GetWStringValue().IsEmpty())
            {
                ThrowInvalidAttrVal();
            }
        }
    }

    bool ConnectionAttributes::SetStatementAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                                     SQLINTEGER in_length)
    {
        // The connection keeps the value for its statements: answered here as
        // a statement would answer it.
        StatementAttributes::CheckArraySize(in_attribute, in_value);
        AutoPtr<AttributeData> value(
            MakeNewAttrData(in_value, StmtInfo().GetAttributeType(in_attribute), in_length));
        if (!StatementAttributes::IsValueSupported(in_attribute, *value))
        {
            StatementAttributes::AnswerUnsupportedValue(in_attribute, *value, *m_warningListener);
            return false;
        }
        const bool isReplaced = TakeAsStatementsWould(in_attribute, value);
        StoreValue(in_attribute, value.Relinquish());
        if (isReplaced)
        {
            m_warningListener->PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                           vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);
        }
        return true;
    }

    bool ConnectionAttributes::TakeAsStatementsWould(SQLINTEGER in_attribute, AutoPtr<AttributeData>& io_value)
    {
        RUR::RURStmtPropertyKey key;
        if (!StmtInfo().IsRUROnlyAttribute(in_attribute) ||
            !RUR::RURStmtProperties::MapStmtAttrKeyToRURStmtPropKey(in_attribute, key))
        {
            return false;
        }
        // The driver's statements decide what they take; one made only to
        // ask sends nothing.
        AutoPtr<RUR::IStatement> asked(m_connection->GetRURConnection()->CreateStatement());
        if (asked.IsNull() || asked->IsValueSupported(key, io_value.Get()))
        {
            return false;
        }
        io_value.Reset(asked->GetNewSimilarValue(key, io_value.Get()));
        if (io_value.IsNull())
        {
            ThrowInvalidAttrVal();
        }
        return true;
    }

    void ConnectionAttributes::SetRURAttribute(RUR::RURConnPropertyKey in_key, AttributeData* in_value)
    {
        AutoPtr<AttributeData> value(in_value);
        RUR::IConnection* const rurConnection = m_connection->GetRURConnection();
        const bool isReplaced = !rurConnection->IsValueSupported(in_key, *value);
        if (isReplaced)
        {
            value.Reset(rurConnection->GetNewSimilarValue(in_key, *value));
            if (value.IsNull())
            {
                ThrowInvalidAttrVal();
            }
        }
        rurConnection->SetProperty(in_key, value.Relinquish());
        // Posted once the value is in place, so that a refusal by the RUR
        // connection leaves no warning behind.
        if (isReplaced)
        {
            m_warningListener->PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                           vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);
        }
    }

    void ConnectionAttributes::ResetConnection(const AttributeData& in_value)
    {
        if (SQL_RESET_CONNECTION_YES != in_value.GetUInt32Value())
        {
            ThrowInvalidAttrVal();
        }
        if (m_connection->HasStatements())
        {
            VIREO_THROW(ODBCInternalException(
                vireo_wstring(L"GenErr1"),
                std::vector<vireo_wstring>{ vireo_wstring(
                    "SQL_ATTR_RESET_CONNECTION set when the connection has active statements.") }));
        }
        Reset();
    }

    void ConnectionAttributes::CheckAsyncExecutionAllowed()
    {
        if (FrameDriver::IsAsyncExecutionDisabled())
        {
            INFO_LOG(m_connection->GetLog(), CONN_ATTRS_NAMESPACE, CONN_ATTRS_CLASS, "SetAttribute",
                     "Cannot enable async execution as it has been disabled driver-wide via the "
                     "'DisableOdbcAsyncExecution' VireoSettingReader setting.");
            ThrowAsyncNotSupported();
        }
    }

    void ConnectionAttributes::SetNonRURAttribute(SQLINTEGER in_attribute, AttributeData* in_value)
    {
        AutoPtr<AttributeData> value(in_value);
        if (!IsValueSupported(in_attribute, *value))
        {
            ThrowInvalidAttrVal();
        }
        const bool setting = (1 == value->GetUIntNativeValue());
        if (SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE == in_attribute)
        {
            ODBCTaskContainer& container = m_connection->GetTaskContainer();
            bool current = false;
            {
                CriticalSectionLock containerLock(container.GetCondition());
                current = container.IsAsyncEnabled();
            }
            if (current == setting)
            {
                StoreValue(in_attribute, value.Relinquish());
                return;
            }
            container.SetExecutionModeAtomic(setting);
            try
            {
                StoreValue(in_attribute, value.Relinquish());
            }
            catch (...)
            {
                container.SetExecutionModeAtomic(current);
                throw;
            }
            return;
        }
        if (SQL_ATTR_ASYNC_ENABLE == in_attribute)
        {
            const bool current = m_connection->GetStatementExecutionMode();
            if (current == setting)
            {
                StoreValue(in_attribute, value.Relinquish());
                return;
            }
            if (setting)
            {
                CheckAsyncExecutionAllowed();
            }
            m_connection->SetStatementExecutionMode(setting);
            try
            {
                StoreValue(in_attribute, value.Relinquish());
            }
            catch (...)
            {
                m_connection->SetStatementExecutionMode(current);
                throw;
            }
            return;
        }
        StoreValue(in_attribute, value.Relinquish());
    }

    AttributeData* ConnectionAttributes::GetAttribute(SQLINTEGER in_attribute)
    {
        if (SQL_ATTR_RESET_CONNECTION == in_attribute)
        {
            ThrowInvalidAttrIdent(vireo_wstring("SQL_ATTR_RESET_CONNECTION"));
        }
        CriticalSectionLock lock(m_criticalSection);
        if (StmtInfo().IsStatementAttribute(in_attribute))
        {
            auto found = m_attributeValues.find(in_attribute);
            if (m_attributeValues.end() != found)
            {
                return found->second;
            }
        }
        return GetAttributeData(in_attribute);
    }

    AttributeData* ConnectionAttributes::GetAttributeData(SQLINTEGER in_attribute)
    {
        if (SQL_ATTR_ANSI_APP == in_attribute)
        {
            ThrowInvalidAttrIdent(in_attribute);
        }
        if (IsDTCAttribute(in_attribute))
        {
            ThrowDTCNotSupported();
        }
        if (ConnInfo().IsNonRURAttribute(in_attribute))
        {
            auto found = m_attributeValues.find(in_attribute);
            if (m_attributeValues.end() == found)
            {
                VIREO_THROW(NoDataException(vireo_wstring(L"AttrValNotFound")));
            }
            return found->second;
        }
        if (SQL_ATTR_CREDENTIALS == in_attribute)
        {
            // The clear string may hold passwords and other secrets; only
            // the driver itself reads it.
            return m_connection->GetMaskedConnectionString();
        }
        RUR::IConnection* const rurConnection = m_connection->GetRURConnection();
        RUR::RURConnPropertyKey key;
        if (RUR::RURConnProperties::MapConnAttrKeyToRURConnPropKey(in_attribute, key))
        {
            return rurConnection->GetProperty(key);
        }
        if (rurConnection->IsCustomProperty(in_attribute))
        {
            return rurConnection->GetCustomProperty(in_attribute);
        }
        ThrowInvalidAttrIdent(in_attribute);
    }

    void ConnectionAttributes::GetAttribute(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                            SQLINTEGER in_bufferLength, SQLINTEGER* out_length)
    {
        CriticalSectionLock lock(m_criticalSection);
        ExtractAttrData(m_warningListener, GetAttribute(in_attribute), in_bufferLength, out_value,
                        out_length);
    }

    void ConnectionAttributes::AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                                SQLINTEGER in_length)
    {
        SetAttribute(in_attribute, in_value, in_length);
    }

    bool ConnectionAttributes::IsCustomAttribute(SQLINTEGER in_attribute)
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_connection->GetRURConnection()->IsCustomProperty(in_attribute);
    }

    AttributeType ConnectionAttributes::GetCustomAttributeType(SQLINTEGER in_attribute)
    {
        if (!IsCustomAttribute(in_attribute))
        {
            ThrowInvalidAttrIdent(in_attribute);
        }
        return m_connection->GetRURConnection()->GetCustomPropertyType(in_attribute);
    }

    bool ConnectionAttributes::IsValueSupported(SQLINTEGER in_attribute, const AttributeData& in_value)
    {
        if ((SQL_ATTR_ASYNC_ENABLE == in_attribute) || (SQL_ATTR_METADATA_ID == in_attribute))
        {
            return in_value.GetUIntNativeValue() <= 1;
        }
        return true;
    }

    AttributeData* ConnectionAttributes::GetODBCAttribute(SQLINTEGER in_attribute)
    {
        CriticalSectionLock lock(m_criticalSection);
        bool isKeptHere = false;
        if (StmtInfo().IsStatementAttribute(in_attribute))
        {
            isKeptHere = StmtInfo().IsNonRURAttribute(in_attribute);
        }
        else if (ConnInfo().IsConnectionAttribute(in_attribute))
        {
            isKeptHere = ConnInfo().IsNonRURAttribute(in_attribute);
        }
        else
        {
            ThrowInvalidAttrIdent(in_attribute);
        }
        if (!isKeptHere)
        {
            return nullptr;
        }
        auto found = m_attributeValues.find(in_attribute);
        return (m_attributeValues.end() == found) ? nullptr : found->second;
    }

    bool ConnectionAttributes::IsConnectionAttributeSet(SQLINTEGER in_attribute)
    {
        CriticalSectionLock lock(m_criticalSection);
        const bool hasValue = m_attributeValues.end() != m_attributeValues.find(in_attribute);
        // A statement attribute is in the map only once the application set
        // it on the connection, so that new statements take it over too.
        if (hasValue && StmtInfo().IsStatementAttribute(in_attribute))
        {
            return true;
        }
        if (!ConnInfo().IsConnectionAttribute(in_attribute))
        {
            return false;
        }
        if (hasValue && ConnInfo().IsNonRURAttribute(in_attribute))
        {
            return true;
        }
        return m_connection->GetRURConnection()->IsCustomProperty(in_attribute);
    }
}
}
