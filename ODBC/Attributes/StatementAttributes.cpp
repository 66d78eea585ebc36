/*
 * Holds the attributes of one ODBC statement and routes each id to the place that keeps its value:
 * a local map for ODBC-only attributes, the RUR statement for RUR and custom properties, or one of
 * the four descriptors for header fields and handles. Construction fills in defaults, preferring
 * values inherited from the connection, and then registers as a listener so that later connection
 * changes arrive through AttributeChanged. SetAttribute runs its checks in a fixed order before it
 * dispatches. When the RUR statement replaces a requested value by a similar one, the previous
 * value is saved, and RevertToSavedSettings puts it back. Public reads and writes are serialised
 * by one critical section, which nested calls enter again.
 */
#include "ODBC/StatementAttributes.h"

#include <cstdint>
#include <string>
#include <vector>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/Descriptor.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/DiagManager.h"
#include "ODBC/Driver.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributesInfo.h"
#include "RUR/IConnection.h"
#include "RUR/IStatement.h"
#include "RUR/ODBCSemantics.h"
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
        const char* const STMT_ATTRS_NAMESPACE = "Vireo::ODBC";
        const char* const STMT_ATTRS_CLASS = "StatementAttributes";

        const StatementAttributesInfo& Info()
        {
            return StatementAttributesInfo::s_instance;
        }

        // The integer ODBC carries in the pointer-sized value.
        std::uintptr_t IntegerOf(SQLPOINTER in_value)
        {
            return reinterpret_cast<std::uintptr_t>(in_value);
        }

        vireo_wstring IdText(SQLINTEGER in_attribute)
        {
            return vireo_wstring(std::to_string(in_attribute));
        }

        // Reports an id the application may not use, with the id as text for the message
        // parameter. Being noreturn, it lets functions that return a value end in this call.
        [[noreturn]] void ThrowStmtInvalidAttrIdent(SQLINTEGER in_attribute)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR,
                                       OdbcErrInvalidAttrIdent,
                                       std::vector<vireo_wstring>{ IdText(in_attribute) }));
        }

        // An id the store's own dispatch cannot place: an internal error.
        [[noreturn]] void ThrowUnplacedAttribute(SQLINTEGER in_attribute)
        {
            VIREO_THROW(ODBCInternalException(OdbcErrInvalidAttrIdent,
                                              std::vector<vireo_wstring>{ IdText(in_attribute) }));
        }

        [[noreturn]] void ThrowStmtInvalidAttrVal(const wchar_t* in_key)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, vireo_wstring(in_key)));
        }

        // The component tells whose error it is: callers pass ODBC_ERROR for a refused feature and
        // RUR_ERROR for an absent descriptor.
        [[noreturn]] void ThrowNotImplemented(const wchar_t* in_key, vireo_int32 in_component)
        {
            VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, in_component, vireo_wstring(in_key)));
        }

        // An SQLGetInfo answer of type SQLUINTEGER; no answer counts as 0.
        vireo_unsigned_native InfoAnswerOf(const AttributeData* in_answer)
        {
            return (nullptr == in_answer) ? 0 : in_answer->GetUIntNativeValue();
        }

        // The pointer is asserted before it is dereferenced, so the driver must have its
        // ODBCSemantics in place before a statement is created or changed.
        RUR::ODBCSemantics& Semantics()
        {
            RUR::ODBCSemantics* semantics = Driver::GetDriverUnchecked()->GetODBCSemantics();
            VIREO_ASSERT(semantics);
            return *semantics;
        }
    }

    StatementAttributes::StatementAttributes(Statement& in_statement, Connection& in_connection) :
        Attributes(&in_statement.GetDiagManager()),
        m_statement(in_statement),
        m_connectionAttributes(*in_connection.GetAttributes())
    {
        // Defaults go in before the listener is registered, so a change on the connection cannot
        // reach a store that has no values yet.
        SetODBCAttrDefaults(m_connectionAttributes);
        SetRURStmtPropDefaults(m_connectionAttributes);
        m_connectionAttributes.RegisterListener(this);
        try
        {
            // A timeout of 0 means that no default is configured, and the attribute keeps the
            // value it already has. Any other number takes the normal SetAttribute path, packed
            // into the pointer as an application would pass it: 30 travels as the pointer value
            // 30.
            const vireo_uint32 timeout = in_connection.GetDefaultQueryTimeout();
            if (0 != timeout)
            {
                SetAttribute(SQL_ATTR_QUERY_TIMEOUT,
                             reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(timeout)), 0);
            }
        }
        catch (...)
        {
            // The destructor does not run when a constructor throws, so the registration has to be
            // undone here; otherwise the connection would keep a pointer to a dead listener. The
            // timeout may also have recorded a saved setting, which is freed for the same reason.
            m_connectionAttributes.UnregisterListener(this);
            ClearSavedSettings();
            throw;
        }
    }

    StatementAttributes::~StatementAttributes()
    {
        // An exception must not leave a destructor, so a failed unregistration is only traced and
        // the saved settings are still freed.
        try
        {
            m_connectionAttributes.UnregisterListener(this);
        }
        catch (...)
        {
            Impl::TraceCurrentException("~StatementAttributes", __FILE__, __LINE__);
        }
        ClearSavedSettings();
    }

    // Frees the values this map owns and then empties it, so a second call finds nothing to
    // delete.
    void StatementAttributes::ClearSavedSettings()
    {
        for (auto& entry : m_savedSettings)
        {
            delete entry.second;
        }
        m_savedSettings.clear();
    }

    AttributeData* StatementAttributes::MakeEnableAutoIPDDefault()
    {
        RUR::IConnection* const rurConnection = m_statement.GetParentConnection()->GetRURConnection();
        AttributeData* autoIPD = nullptr;
        try
        {
            autoIPD = rurConnection->GetProperty(RUR::RUR_CONN_AUTO_IPD);
        }
        catch (const ErrorException&)
        {
            // A driver without the property populates nothing.
            return AttributeData::MakeNewUIntNativeAttributeData(SQL_FALSE);
        }
        // Both conditions must hold: the connection property is on and the semantics object agrees
        // to start with it on. With the property at SQL_FALSE the semantics object is not asked at
        // all. The property is read as 32 bits, but the attribute is stored at native width like
        // the other SQLULEN attributes.
        const bool isOn = (SQL_TRUE == autoIPD->GetUInt32Value()) &&
                          Semantics().EnableAutoIPDByDefault(*rurConnection);
        return AttributeData::MakeNewUIntNativeAttributeData(isOn ? SQL_TRUE : SQL_FALSE);
    }

    void StatementAttributes::SetODBCAttrDefaults(ConnectionAttributes& in_connectionAttributes)
    {
        // This default depends on the driver rather than on the connection's attributes, so it is
        // stored first and the loop below steps over it.
        StoreValue(SQL_ATTR_ENABLE_AUTO_IPD, MakeEnableAutoIPDDefault());
        for (SQLINTEGER attribute : Info().GetODBCOnlyAttributes())
        {
            if (SQL_ATTR_ENABLE_AUTO_IPD == attribute)
            {
                continue;
            }
            // An inherited value is used only if the statement could also have accepted it. For
            // example, an inherited SQL_ATTR_CONCURRENCY other than SQL_CONCUR_READ_ONLY fails the
            // test, and the default of 1 is stored instead, without a warning.
            const AttributeData* inherited = in_connectionAttributes.GetODBCAttribute(attribute);
            AutoPtr<AttributeData> value;
            if ((nullptr != inherited) && IsValueSupported(attribute, *inherited))
            {
                // The connection keeps the metadata id as an SQLUINTEGER.
                value.Reset((SQL_ATTR_METADATA_ID == attribute)
                                ? AttributeData::MakeNewUIntNativeAttributeData(
                                      inherited->GetUIntNativeValue())
                                : inherited->Clone());
            }
            else
            {
                // Throws for an id that has no listed default, which would make the construction
                // of the statement fail. A new ODBC-only attribute therefore needs a case in
                // GetNewODBCSpecDefaultValue.
                value.Reset(GetNewODBCSpecDefaultValue(attribute));
            }
            StoreValue(attribute, value.Relinquish());
        }
    }

    void StatementAttributes::SetRURStmtPropDefaults(ConnectionAttributes& in_connectionAttributes)
    {
        RUR::IStatement* const rurStatement = m_statement.GetRURStatement();
        for (SQLINTEGER attribute : Info().GetRUROnlyAttributes())
        {
            RUR::RURStmtPropertyKey key;
            // Attributes that were not set on the connection are skipped, so the RUR statement
            // keeps its own defaults for them.
            if (!RUR::RURStmtProperties::MapStmtAttrKeyToRURStmtPropKey(attribute, key) ||
                !in_connectionAttributes.IsConnectionAttributeSet(attribute))
            {
                continue;
            }
            // The connection keeps its own object; the statement is given a clone, because
            // SetProperty takes ownership of what it receives.
            AutoPtr<AttributeData> copy(in_connectionAttributes.GetAttribute(attribute)->Clone());
            // A value this statement cannot take keeps its own default,
            // without a warning: the application set it on the connection.
            if (rurStatement->IsValueSupported(key, copy.Get()))
            {
                rurStatement->SetProperty(key, copy.Relinquish());
            }
        }
    }

    // Descriptor attributes leave early and notify nobody. The other ids are converted to an
    // AttributeData and go to the ODBC map, a mapped RUR property or a custom property, in that
    // order of preference. Listeners hear of the set unless the handler returns false, which means
    // the value in force stayed as it was.
    void StatementAttributes::SetAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                           SQLINTEGER in_length)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), STMT_ATTRS_NAMESPACE, STMT_ATTRS_CLASS,
                                        "SetAttribute");
        CriticalSectionLock lock(m_criticalSection);
        // The order of the checks decides which error a combined mistake
        // reports.
        CheckAsyncEnableAvailable(in_attribute, in_value);
        CheckNotReadOnly(in_attribute);
        CheckArraySize(in_attribute, in_value);
        if (Info().IsDescHeaderAttribute(in_attribute))
        {
            SetDescHeaderAttr(in_attribute, in_value);
            return;
        }
        if (Info().IsDescHandleAttribute(in_attribute))
        {
            SetDescHandleAttr(in_attribute, in_value);
            return;
        }
        // Runs on the raw value, before the conversion and before anything is stored.
        CheckEnableAutoIPD(in_attribute, in_value);
        // GetTypeForSet also rejects unknown ids. An id that passes it and belongs to neither
        // group below is therefore treated as a custom property of the RUR statement.
        AutoPtr<AttributeData> value(MakeNewAttrData(in_value, GetTypeForSet(in_attribute), in_length));

        bool isChanged = true;
        if (Info().IsNonRURAttribute(in_attribute))
        {
            // Ownership passes with the call: the handler wraps the raw pointer in an AutoPtr at
            // once, so the value is freed on its error paths too.
            isChanged = SetODBCOnlyAttribute(in_attribute, value.Relinquish());
        }
        else if (Info().IsRUROnlyAttribute(in_attribute))
        {
            isChanged = SetRURAttribute(in_attribute, value.Relinquish());
        }
        else
        {
            m_statement.GetRURStatement()->SetCustomProperty(in_attribute, value.Relinquish());
        }
        if (isChanged)
        {
            NotifyAttributeChanged(in_attribute, in_value, in_length);
        }
    }

    // Only switching on is refused; SQL_ASYNC_ENABLE_OFF passes even on a connection without
    // asynchronous support. A missing SQL_ASYNC_MODE answer counts as 0, which equals SQL_AM_NONE,
    // so it refuses as well.
    void StatementAttributes::CheckAsyncEnableAvailable(SQLINTEGER in_attribute, SQLPOINTER in_value)
    {
        if ((SQL_ATTR_ASYNC_ENABLE == in_attribute) && (SQL_ASYNC_ENABLE_ON == IntegerOf(in_value)) &&
            (SQL_AM_NONE == InfoAnswerOf(m_statement.GetParentConnection()->GetInfo(SQL_ASYNC_MODE))))
        {
            ThrowNotImplemented(L"SetAsyncEnabNotSupported", ODBC_ERROR);
        }
    }

    // Both spellings of the rowset size share one check and differ only in the name passed for
    // reporting. SQL_ATTR_ROW_ARRAY_SIZE goes on to a descriptor, while SQL_ROWSET_SIZE has no
    // header field in GetHeaderDescriptor.
    void StatementAttributes::CheckArraySize(SQLINTEGER in_attribute, SQLPOINTER in_value)
    {
        if ((SQL_ATTR_ROW_ARRAY_SIZE == in_attribute) || (SQL_ROWSET_SIZE == in_attribute))
        {
            DescriptorHelper::CheckRowsetSize(
                (SQL_ROWSET_SIZE == in_attribute) ? "SQL_ROWSET_SIZE" : "SQL_ATTR_ROW_ARRAY_SIZE",
                static_cast<SQLULEN>(IntegerOf(in_value)));
        }
        else if (SQL_ATTR_PARAMSET_SIZE == in_attribute)
        {
            DescriptorHelper::CheckParamsetSize("SQL_ATTR_PARAMSET_SIZE", static_cast<SQLULEN>(IntegerOf(in_value)));
        }
    }

    // The implementation descriptors get their own diagnostic, because the mistake there is the
    // use of an automatically allocated handle. Other read-only ids are reported as invalid
    // identifiers.
    void StatementAttributes::CheckNotReadOnly(SQLINTEGER in_attribute)
    {
        if (!Info().IsReadOnlyAttribute(in_attribute))
        {
            return;
        }
        if ((SQL_ATTR_IMP_ROW_DESC == in_attribute) || (SQL_ATTR_IMP_PARAM_DESC == in_attribute))
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_USE_AUTO_DSCPTR_HANDLE, ODBC_ERROR,
                                       vireo_wstring(L"CannotSetImpDescHandle")));
        }
        VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR,
                                   vireo_wstring(L"CannotSetReadOnlyAttr")));
    }

    // Refuses SQL_TRUE when the connection cannot populate the IPD. A value such as 2 is not
    // caught here; IsValueSupported rejects it later because it exceeds 1.
    void StatementAttributes::CheckEnableAutoIPD(SQLINTEGER in_attribute, SQLPOINTER in_value)
    {
        if (SQL_ATTR_ENABLE_AUTO_IPD != in_attribute)
        {
            return;
        }
        AttributeData* autoIPD = nullptr;
        try
        {
            autoIPD = m_statement.GetParentConnection()->GetRURConnection()->GetProperty(
                RUR::RUR_CONN_AUTO_IPD);
        }
        catch (const ErrorException&)
        {
            // MakeEnableAutoIPDDefault reads a missing property as "off"; an explicit set treats
            // the same failure as an internal error, even when the application is switching the
            // attribute off.
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"ObtainCheckingConnAttrFailed")));
        }
        if ((SQL_FALSE == autoIPD->GetUInt32Value()) && (SQL_TRUE == IntegerOf(in_value)))
        {
            ThrowNotImplemented(L"AutoPopIpdNotSupported", ODBC_ERROR);
        }
    }

    // Standard attributes are looked up first, so a custom property cannot take over the type of a
    // standard id.
    AttributeType StatementAttributes::GetTypeForSet(SQLINTEGER in_attribute)
    {
        if (Info().IsStatementAttribute(in_attribute))
        {
            return Info().GetAttributeType(in_attribute);
        }
        RUR::IStatement* const rurStatement = m_statement.GetRURStatement();
        if (rurStatement->IsCustomProperty(in_attribute))
        {
            return rurStatement->GetCustomPropertyType(in_attribute);
        }
        INFO_LOG(m_statement.GetLog(), STMT_ATTRS_NAMESPACE, STMT_ATTRS_CLASS, "SetAttribute",
                 "Invalid attribute: %ld", static_cast<long>(in_attribute));
        ThrowStmtInvalidAttrIdent(in_attribute);
    }

    // Takes ownership of in_value. Returns false when an unsupported value was answered with a
    // warning and nothing was stored; other unsupported values leave through an exception.
    bool StatementAttributes::SetODBCOnlyAttribute(SQLINTEGER in_attribute, AttributeData* in_value)
    {
        AutoPtr<AttributeData> value(in_value);
        if (!IsValueSupported(in_attribute, *value))
        {
            AnswerUnsupportedValue(in_attribute, *value, *m_warningListener);
            return false;
        }
        if (SQL_ATTR_ASYNC_ENABLE != in_attribute)
        {
            StoreValue(in_attribute, value.Relinquish());
            return true;
        }
        // Asynchronous execution lives in two places, the stored attribute and the statement's
        // execution mode. The mode changes first, and if storing the value then fails it is
        // switched back, so the two keep agreeing.
        const bool isAsync = (SQL_ASYNC_ENABLE_ON == value->GetUIntNativeValue());
        const bool isSwitched = SwitchExecutionMode(isAsync);
        try
        {
            StoreValue(in_attribute, value.Relinquish());
        }
        catch (...)
        {
            // Rolls back only a switch made by this call. If the statement was already
            // asynchronous and ON is set again, isSwitched is false and the mode is left alone.
            if (isSwitched)
            {
                m_statement.SetExecutionModeAtomic(!isAsync);
            }
            throw;
        }
        return true;
    }

    // Returns true only if the mode really changed, which tells the caller whether there is
    // something to undo.
    bool StatementAttributes::SwitchExecutionMode(bool in_asynchronous)
    {
        // The inner scope limits the lock on the statement's condition to reading the flag; it is
        // released before SetExecutionModeAtomic is called.
        bool current = false;
        {
            CriticalSectionLock containerLock(m_statement.GetCondition());
            current = m_statement.IsAsyncEnabled();
        }
        if (current == in_asynchronous)
        {
            return false;
        }
        m_statement.SetExecutionModeAtomic(in_asynchronous);
        return true;
    }

    // Takes ownership of in_value. Returns false if the property keeps its value, either because
    // it was equal already or because an open cursor forbids the change.
    bool StatementAttributes::SetRURAttribute(SQLINTEGER in_attribute, AttributeData* in_value)
    {
        AutoPtr<AttributeData> value(in_value);
        RUR::RURStmtPropertyKey key;
        if (!RUR::RURStmtProperties::MapStmtAttrKeyToRURStmtPropKey(in_attribute, key))
        {
            ThrowUnplacedAttribute(in_attribute);
        }
        RUR::IStatement* const rurStatement = m_statement.GetRURStatement();
        const AttributeData* const current = rurStatement->GetProperty(key);
        // Comes before the cursor test, so setting the value already in force raises no warning
        // while a cursor is open.
        if (*value == *current)
        {
            DEBUG_LOG(m_statement.GetLog(), STMT_ATTRS_NAMESPACE, STMT_ATTRS_CLASS, "SetAttribute",
                      "Attribute %s already has the value which was requested to be set (%s)",
                      RUR::RURStmtProperties::GetPropertyName(key).GetAsUTF8().c_str(),
                      value->ToString().GetAsUTF8().c_str());
            return false;
        }
        // With an open cursor the refusal is only a warning: the call succeeds for the
        // application, the old value stays and listeners are not told.
        if (m_statement.HasCursor() &&
            !Semantics().CanBeChangedWhileCursorOpened(*rurStatement, key, *value))
        {
            DEBUG_LOG(m_statement.GetLog(), STMT_ATTRS_NAMESPACE, STMT_ATTRS_CLASS, "SetAttribute",
                      "ODBCSemantics::CanBeChangedWhileCursorOpened(%s, %s) returned false, "
                      "returning 01S02 to application",
                      RUR::RURStmtProperties::GetPropertyName(key).GetAsUTF8().c_str(),
                      value->ToString().GetAsUTF8().c_str());
            m_warningListener->PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                           vireo_wstring(L"CannotModifyAttrWhileCursorOpenWarn"),
                                           -1, -1);
            return false;
        }
        AutoPtr<AttributeData> replaced;
        // An unsupported value is fatal unless the attribute is modifiable and the RUR statement
        // offers a similar one. Say 100 is requested, 60 is the similar value and 0 is in force:
        // 60 is set, 0 is saved for the revert, and a warning tells the application that its value
        // was changed.
        if (!rurStatement->IsValueSupported(key, value.Get()))
        {
            if (!Info().IsModifiableAttribute(in_attribute))
            {
                ThrowStmtInvalidAttrVal(L"InvalidAttrVal");
            }
            AutoPtr<AttributeData> similar(rurStatement->GetNewSimilarValue(key, value.Get()));
            if (similar.IsNull())
            {
                ThrowStmtInvalidAttrVal(L"InvalidAttrVal");
            }
            value.Reset(similar.Relinquish());
            // The clone has to be made before SetProperty, since current points at the value that
            // call replaces.
            replaced.Reset(current->Clone());
        }
        rurStatement->SetProperty(key, value.Relinquish());
        // Recorded and posted once the value is in place, so that a refusal
        // by the RUR statement leaves neither behind.
        if (!replaced.IsNull())
        {
            // There is one saved value per attribute. A new id starts with a null slot, and
            // deleting null does nothing; an earlier saved value is freed before its slot is
            // reused.
            AttributeData*& saved = m_savedSettings[in_attribute];
            delete saved;
            saved = replaced.Relinquish();
            m_warningListener->PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                           vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);
        }
        return true;
    }

    AttributeData* StatementAttributes::GetAttribute(SQLINTEGER in_attribute)
    {
        CriticalSectionLock lock(m_criticalSection);
        return GetAttributeData(in_attribute);
    }

    // Returns the stored object itself, not a copy, so callers must not delete it. The caller must
    // hold the critical section, as both GetAttribute forms do.
    AttributeData* StatementAttributes::GetAttributeData(SQLINTEGER in_attribute)
    {
        if (Info().IsNonRURAttribute(in_attribute))
        {
            // ODBC-only ids are answered from the map alone; one without a value ends in
            // NoDataException and never falls through to the RUR statement.
            auto found = m_attributeValues.find(in_attribute);
            if (m_attributeValues.end() == found)
            {
                VIREO_THROW(NoDataException(vireo_wstring(L"AttrValNotFound")));
            }
            return found->second;
        }
        RUR::IStatement* const rurStatement = m_statement.GetRURStatement();
        RUR::RURStmtPropertyKey key;
        if (RUR::RURStmtProperties::MapStmtAttrKeyToRURStmtPropKey(in_attribute, key))
        {
            return rurStatement->GetProperty(key);
        }
        // The descriptor-backed ids are not values of the store: only the
        // buffer form reads them.
        if (!Info().IsStatementAttribute(in_attribute) && rurStatement->IsCustomProperty(in_attribute))
        {
            return rurStatement->GetCustomProperty(in_attribute);
        }
        ThrowStmtInvalidAttrIdent(in_attribute);
    }

    // Descriptor-backed ids are answered straight from the descriptors, without an AttributeData
    // in between. Other values are copied into the buffer while the lock is still held.
    void StatementAttributes::GetAttribute(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                           SQLINTEGER in_bufferLength, SQLINTEGER* out_length)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (Info().IsDescHeaderAttribute(in_attribute))
        {
            GetDescHeaderAttr(in_attribute, out_value, out_length);
            return;
        }
        if (Info().IsDescHandleAttribute(in_attribute))
        {
            GetDescHandleAttr(in_attribute, out_value);
            return;
        }
        ExtractAttrData(m_warningListener, GetAttributeData(in_attribute), in_bufferLength, out_value,
                        out_length);
    }

    // Ids that belong to neither group are dropped, so a change to an attribute that only the
    // connection knows does not end in an invalid identifier error here.
    void StatementAttributes::AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                               SQLINTEGER in_length)
    {
        // The connection applies asynchronous execution to its statements
        // through its execution mode.
        if ((SQL_ATTR_ASYNC_ENABLE != in_attribute) &&
            (Info().IsNonRURAttribute(in_attribute) || Info().IsRUROnlyAttribute(in_attribute)))
        {
            SetAttribute(in_attribute, in_value, in_length);
        }
    }

    bool StatementAttributes::IsCustomAttribute(SQLINTEGER in_attribute)
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_statement.GetRURStatement()->IsCustomProperty(in_attribute);
    }

    AttributeType StatementAttributes::GetCustomAttributeType(SQLINTEGER in_attribute)
    {
        CriticalSectionLock lock(m_criticalSection);
        // IsCustomAttribute takes the lock again on this thread. The test comes first so that an
        // unknown id is reported to the application instead of being passed to the RUR statement.
        if (!IsCustomAttribute(in_attribute))
        {
            ThrowStmtInvalidAttrIdent(in_attribute);
        }
        return m_statement.GetRURStatement()->GetCustomPropertyType(in_attribute);
    }

    // Puts back the values that SetRURAttribute saved when it accepted a similar one. They are
    // written directly, without the checks, warnings or notifications of SetAttribute. The map of
    // saved settings is empty afterwards, whether the call succeeds or throws.
    void StatementAttributes::RevertToSavedSettings()
    {
        CriticalSectionLock lock(m_criticalSection);
        try
        {
            // Each entry leaves the saved settings as it is handed over, so
            // nothing is deleted twice whatever stops the walk.
            while (!m_savedSettings.empty())
            {
                auto entry = m_savedSettings.begin();
                const SQLINTEGER attribute = entry->first;
                // From here the AutoPtr owns the value, and erasing the entry removes the map's
                // pointer to it. If the first of two entries fails, its value is no longer in the
                // map and the cleanup below frees only the second.
                AutoPtr<AttributeData> value(entry->second);
                m_savedSettings.erase(entry);
                RUR::RURStmtPropertyKey key;
                if (Info().IsNonRURAttribute(attribute) &&
                    (m_attributeValues.end() != m_attributeValues.find(attribute)))
                {
                    StoreValue(attribute, value.Relinquish());
                }
                else if (!Info().IsNonRURAttribute(attribute) &&
                         RUR::RURStmtProperties::MapStmtAttrKeyToRURStmtPropKey(attribute, key))
                {
                    m_statement.GetRURStatement()->SetProperty(key, value.Relinquish());
                }
                else
                {
                    VIREO_THROW(ODBCInternalException(vireo_wstring(L"RevertAttrValueToOrigFailed")));
                }
            }
        }
        catch (...)
        {
            ClearSavedSettings();
            throw;
        }
    }

    // Translates a statement attribute into a descriptor and a header field. The field alone is
    // not enough: SQL_DESC_ARRAY_STATUS_PTR serves four attributes, and the descriptor decides
    // whether it means the row operation (ARD), parameter operation (APD), row status (IRD) or
    // parameter status (IPD) array.
    Descriptor& StatementAttributes::GetHeaderDescriptor(SQLINTEGER in_attribute,
                                                         SQLSMALLINT& out_field)
    {
        Descriptor* descriptor = nullptr;
        switch (in_attribute)
        {
            case SQL_ATTR_ROW_BIND_TYPE:
                descriptor = m_statement.GetARD();
                out_field = SQL_DESC_BIND_TYPE;
                break;
            case SQL_ATTR_ROW_BIND_OFFSET_PTR:
                descriptor = m_statement.GetARD();
                out_field = SQL_DESC_BIND_OFFSET_PTR;
                break;
            case SQL_ATTR_ROW_OPERATION_PTR:
                descriptor = m_statement.GetARD();
                out_field = SQL_DESC_ARRAY_STATUS_PTR;
                break;
            case SQL_ATTR_ROW_ARRAY_SIZE:
                descriptor = m_statement.GetARD();
                out_field = SQL_DESC_ARRAY_SIZE;
                break;
            case SQL_ATTR_PARAM_BIND_OFFSET_PTR:
                descriptor = m_statement.GetAPD();
                out_field = SQL_DESC_BIND_OFFSET_PTR;
                break;
            case SQL_ATTR_PARAM_BIND_TYPE:
                descriptor = m_statement.GetAPD();
                out_field = SQL_DESC_BIND_TYPE;
                break;
            case SQL_ATTR_PARAM_OPERATION_PTR:
                descriptor = m_statement.GetAPD();
                out_field = SQL_DESC_ARRAY_STATUS_PTR;
                break;
            case SQL_ATTR_PARAMSET_SIZE:
                descriptor = m_statement.GetAPD();
                out_field = SQL_DESC_ARRAY_SIZE;
                break;
            case SQL_ATTR_ROW_STATUS_PTR:
                descriptor = m_statement.GetIRD();
                out_field = SQL_DESC_ARRAY_STATUS_PTR;
                break;
            case SQL_ATTR_ROWS_FETCHED_PTR:
                descriptor = m_statement.GetIRD();
                out_field = SQL_DESC_ROWS_PROCESSED_PTR;
                break;
            case SQL_ATTR_PARAM_STATUS_PTR:
                descriptor = m_statement.GetIPD();
                out_field = SQL_DESC_ARRAY_STATUS_PTR;
                break;
            case SQL_ATTR_PARAMS_PROCESSED_PTR:
                descriptor = m_statement.GetIPD();
                out_field = SQL_DESC_ROWS_PROCESSED_PTR;
                break;
            default:
                ThrowUnplacedAttribute(in_attribute);
        }
        // The result is a reference, so a null descriptor has to be turned into an error before
        // the return.
        if (nullptr == descriptor)
        {
            // Only a statement that failed half-way through construction lacks one.
            ThrowNotImplemented(L"FuncNotSupported", RUR_ERROR);
        }
        return *descriptor;
    }

    void StatementAttributes::GetDescHeaderAttr(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                                SQLINTEGER* out_length)
    {
        SQLSMALLINT field = 0;
        Descriptor& descriptor = GetHeaderDescriptor(in_attribute, field);
        if (SQL_DESC_BIND_TYPE != field)
        {
            descriptor.GetHeaderField(field, out_value, out_length);
            return;
        }
        // The header keeps the bind type as an SQLINTEGER; the attribute is
        // an SQLULEN, which the application's buffer holds in full.
        SQLINTEGER bindType = 0;
        // Read into a local of the field's own width, because writing an SQLINTEGER straight into
        // the application's SQLULEN would leave its upper half unset on 64-bit builds.
        descriptor.GetHeaderField(field, &bindType, nullptr);
        // The cast through SQLUINTEGER prevents sign extension: where SQLULEN has 64 bits, a
        // stored -1 is returned as 4294967295. Either output pointer may be null and is then
        // skipped.
        if (nullptr != out_value)
        {
            *static_cast<SQLULEN*>(out_value) = static_cast<SQLULEN>(static_cast<SQLUINTEGER>(bindType));
        }
        if (nullptr != out_length)
        {
            *out_length = static_cast<SQLINTEGER>(sizeof(SQLULEN));
        }
    }

    void StatementAttributes::SetDescHeaderAttr(SQLINTEGER in_attribute, SQLPOINTER in_value)
    {
        SQLSMALLINT field = 0;
        Descriptor& descriptor = GetHeaderDescriptor(in_attribute, field);
        // The integer fields take the address of a copy at the field's own
        // width; the pointer fields take the application's pointer.
        switch (field)
        {
            case SQL_DESC_ARRAY_SIZE:
            {
                // The attribute value is the number itself, carried in the pointer, while
                // SetHeaderField expects an address for this field. A row array size of 10 arrives
                // as the pointer value 10 and is passed on as the address of a local holding 10.
                SQLULEN arraySize = static_cast<SQLULEN>(IntegerOf(in_value));
                descriptor.SetHeaderField(field, &arraySize);
                return;
            }
            case SQL_DESC_BIND_TYPE:
            {
                SQLINTEGER bindType = static_cast<SQLINTEGER>(IntegerOf(in_value));
                descriptor.SetHeaderField(field, &bindType);
                return;
            }
            default:
                // Pointer fields, such as the status arrays and bind offsets, are passed on
                // unchanged, null included.
                descriptor.SetHeaderField(field, in_value);
                return;
        }
    }

    // Reports the descriptor the statement uses now, so after SetDescHandleAttr the application
    // reads back the one it assigned.
    void StatementAttributes::GetDescHandleAttr(SQLINTEGER in_attribute, SQLPOINTER out_value)
    {
        const Descriptor* descriptor = nullptr;
        switch (in_attribute)
        {
            case SQL_ATTR_APP_ROW_DESC:
                descriptor = m_statement.GetARD();
                break;
            case SQL_ATTR_APP_PARAM_DESC:
                descriptor = m_statement.GetAPD();
                break;
            case SQL_ATTR_IMP_ROW_DESC:
                descriptor = m_statement.GetIRD();
                break;
            case SQL_ATTR_IMP_PARAM_DESC:
                descriptor = m_statement.GetIPD();
                break;
            default:
                ThrowUnplacedAttribute(in_attribute);
        }
        if (nullptr == descriptor)
        {
            ThrowNotImplemented(L"FuncNotSupported", RUR_ERROR);
        }
        if (nullptr != out_value)
        {
            *static_cast<SQLHANDLE*>(out_value) = descriptor->GetHandle();
        }
    }

    void StatementAttributes::SetDescHandleAttr(SQLINTEGER in_attribute, SQLPOINTER in_value)
    {
        // Only the two application descriptors can be assigned. CheckNotReadOnly normally stops
        // the implementation ones earlier, so arriving here with another id is an internal error.
        if ((SQL_ATTR_APP_ROW_DESC != in_attribute) && (SQL_ATTR_APP_PARAM_DESC != in_attribute))
        {
            ThrowUnplacedAttribute(in_attribute);
        }
        const bool isRow = (SQL_ATTR_APP_ROW_DESC == in_attribute);
        AppDescriptor* descriptor = nullptr;
        // A handle as a value is a call's handle too: its release, which
        // would free the descriptor before the statement has taken it, is
        // refused until the statement has.
        ExportCallMark descriptorMark;
        // A null handle drops the assigned descriptor and returns to the implicit one that belongs
        // to the statement.
        if (nullptr == in_value)
        {
            descriptor = isRow ? m_statement.GetImplicitARD() : m_statement.GetImplicitAPD();
        }
        else
        {
            descriptor = descriptorMark.LookUpAndBegin(
                [in_value] { return Driver::GetDriverUnchecked()->GetAppDescriptor(in_value); });
            if (nullptr == descriptor)
            {
                ThrowStmtInvalidAttrVal(L"InvalidAttrVal");
            }
            // An explicit descriptor may be shared, but only between statements of one connection.
            // An implicit one is accepted only by the statement and in the role it was made for:
            // passing the statement's implicit APD as its row descriptor is refused.
            if (descriptor->IsExplicit())
            {
                if (descriptor->GetParentConnection() != m_statement.GetParentConnection())
                {
                    ThrowStmtInvalidAttrVal(L"ExplAppDescHandleNotFromSameConn");
                }
            }
            else if (isRow ? !m_statement.IsOriginalImplicitARD(descriptor)
                           : !m_statement.IsOriginalImplicitAPD(descriptor))
            {
                VIREO_THROW(ErrorException(DIAG_INVALID_USE_AUTO_DSCPTR_HANDLE, ODBC_ERROR,
                                           vireo_wstring(L"ImplicitAppDescHandleNotOrig")));
            }
        }
        if (isRow)
        {
            m_statement.SetARDExplicitDescriptor(descriptor);
        }
        else
        {
            m_statement.SetAPDExplicitDescriptor(descriptor);
        }
    }

    // Tells whether a value can be stored as it is. It serves both the defaults inherited from the
    // connection, where a refusal falls back silently, and explicit sets, where
    // AnswerUnsupportedValue decides the reaction.
    bool StatementAttributes::IsValueSupported(SQLINTEGER in_attribute, const AttributeData& in_value)
    {
        // Every attribute checked here is an SQLULEN.
        switch (in_attribute)
        {
            case SQL_ATTR_CURSOR_TYPE:
                return SQL_CURSOR_FORWARD_ONLY == in_value.GetUIntNativeValue();
            case SQL_ATTR_CONCURRENCY:
                return SQL_CONCUR_READ_ONLY == in_value.GetUIntNativeValue();
            case SQL_ATTR_CURSOR_SCROLLABLE:
                return SQL_NONSCROLLABLE == in_value.GetUIntNativeValue();
            case SQL_ATTR_CURSOR_SENSITIVITY:
                return SQL_INSENSITIVE == in_value.GetUIntNativeValue();
            case SQL_ATTR_USE_BOOKMARKS:
                return SQL_UB_OFF == in_value.GetUIntNativeValue();
            // These are on/off switches, so only 0 and 1 pass.
            case SQL_ATTR_NOSCAN:
            case SQL_ATTR_ASYNC_ENABLE:
            case SQL_ATTR_RETRIEVE_DATA:
            case SQL_ATTR_ENABLE_AUTO_IPD:
            case SQL_ATTR_METADATA_ID:
                return in_value.GetUIntNativeValue() <= 1;
            default:
                // Ids without a case are not restricted here; the array sizes, for instance, have
                // already been through CheckArraySize.
                return true;
        }
    }

    // Returns normally only for the cursor type; every other refused value ends in an exception.
    void StatementAttributes::AnswerUnsupportedValue(SQLINTEGER in_attribute, const AttributeData& in_value,
                                                     IWarningListener& in_listener)
    {
        // A request for a static cursor, for example, succeeds with a warning while the stored
        // type stays forward-only, because the caller returns false without storing anything.
        if (SQL_ATTR_CURSOR_TYPE == in_attribute)
        {
            in_listener.PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR, vireo_wstring(L"OptAttrValChangedWarn"),
                                    -1, -1);
            return;
        }
        // Clients take any success here for a cursor that scrolls.
        if ((SQL_ATTR_CURSOR_SCROLLABLE == in_attribute) && (SQL_SCROLLABLE == in_value.GetUIntNativeValue()))
        {
            ThrowNotImplemented(L"ScrollableCursorNotSupported", ODBC_ERROR);
        }
        ThrowStmtInvalidAttrVal(L"InvalidAttrVal");
    }

    // Each call creates a new object that the caller owns. The values are native-width integers,
    // matching the way IsValueSupported reads them.
    AttributeData* StatementAttributes::GetNewODBCSpecDefaultValue(SQLINTEGER in_attribute)
    {
        switch (in_attribute)
        {
            case SQL_ATTR_CURSOR_SENSITIVITY:
            case SQL_ATTR_CURSOR_SCROLLABLE:
            case SQL_ATTR_QUERY_TIMEOUT:
            case SQL_ATTR_MAX_ROWS:
            case SQL_ATTR_NOSCAN:
            case SQL_ATTR_MAX_LENGTH:
            case SQL_ATTR_ASYNC_ENABLE:
            case SQL_ATTR_CURSOR_TYPE:
            case SQL_ATTR_USE_BOOKMARKS:
            case SQL_ATTR_ROW_NUMBER:
            case SQL_ATTR_ENABLE_AUTO_IPD:
            case SQL_ATTR_METADATA_ID:
                // For the query timeout, the row limit and the length limit, 0 means no limit; for
                // the switches in this group it means off.
                return AttributeData::MakeNewUIntNativeAttributeData(0);
            case SQL_ATTR_CONCURRENCY:
            case SQL_ROWSET_SIZE:
            case SQL_ATTR_RETRIEVE_DATA:
                // Here 1 stands for a read-only cursor, a rowset of one row, and data retrieval
                // switched on.
                return AttributeData::MakeNewUIntNativeAttributeData(1);
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"ObtainDefaultStmtAttrValueFailed")));
        }
    }
}
}
