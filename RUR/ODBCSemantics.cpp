/*
 * Supplies default answers and empty hooks at the points where a driver can adjust ODBC behaviour.
 * Most methods ignore their arguments and either return a constant or leave the in-out arguments
 * as they came. Among the exceptions are the null-catalog filter, which reads a connection
 * property, and OnRowLimitReached, which checks the answer of GetRowLimit. A driver overrides just
 * the points where it differs.
 */
#include "RUR/ODBCSemantics.h"

#include "RUR/IConnection.h"
#include "RUR/IStatement.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    ODBCSemantics::~ODBCSemantics()
    {
    }

    bool ODBCSemantics::CanBeChangedWhileCursorOpened(IStatement& /* in_statement */,
                                                      RURStmtPropertyKey /* in_key */,
                                                      const Support::AttributeData& /* in_value */) const
    {
        return true;
    }

    void ODBCSemantics::NotifyConnectionMethod(IConnection& /* in_connection */,
                                               ConnectionMethod /* in_method */) const
    {
    }

    void ODBCSemantics::OnSqlDescribeParamReturnsZeroSize(IStatement& /* in_statement */) const
    {
    }

    // Zero stands for no limit, and OnRowLimitReached tests for it. A subclass that returns
    // another value has to override OnRowLimitReached as well.
    vireo_uint64 ODBCSemantics::GetRowLimit(IStatement& /* in_statement */) const
    {
        return 0;
    }

    // Leaves io_value untouched. An override can replace it here, with the settings gathered so
    // far at hand.
    void ODBCSemantics::GetSensitiveKeyValue(IConnection& /* in_connection */,
                                             const Support::vireo_wstring& /* in_key */,
                                             Support::vireo_wstring& /* io_value */,
                                             const SettingsMap& /* in_settingsSoFar */)
    {
    }

    void ODBCSemantics::OnRowLimitReached(IStatement& in_statement) const
    {
        // Both ways end in a failed assertion. With a limit of 100 the first message fires,
        // because a limit without its own handler is incomplete. With 0 the second applies,
        // because the event should not occur at all.
        if (0 != GetRowLimit(in_statement))
        {
            VIREO_ASSERT_MSG(false, "OnRowLimitReached must be overriden if GetRowLimit is.");
        }
        VIREO_ASSERT_MSG(false, "Should never be called, unless GetRowLimit is overriden.");
    }

    // False, with both arrays untouched, tells the caller that the statuses were not handled here.
    bool ODBCSemantics::HandleParameterSetStatuses(IQueryExecutor& /* in_executor */,
                                                   SQLUSMALLINT* /* io_statuses */,
                                                   SQLUSMALLINT* /* io_operations */,
                                                   vireo_uint32 /* in_count */)
    {
        return false;
    }

    // The binding values arrive as plain copies here; only the two metadata objects are references
    // that an override can change.
    void ODBCSemantics::SqlBindParameterPostHook(
        IStatement& /* in_statement */, SQLUSMALLINT /* in_number */,
        RURParameterType /* in_parameterType */, SQLSMALLINT /* in_cType */,
        SQLSMALLINT /* in_sqlType */, SQLULEN /* in_columnSize */,
        SQLSMALLINT /* in_decimalDigits */, bool /* in_flag */, vireo_int32 /* in_number2 */,
        Support::SqlTypeMetadata& /* io_sqlMetadata */, Support::SqlCTypeMetadata& /* io_cMetadata */)
    {
    }

    Support::vireo_wstring::CaseInsensitiveBehaviour
    ODBCSemantics::GetCaseInsensitiveBehaviourForConnSettings(IConnection& /* in_connection */)
    {
        return Support::vireo_wstring::CASE_FOLD_BY_LOCALE;
    }

    // Takes the arguments by reference, the value and length pointers included, so an override can
    // rewrite the binding itself. The default changes nothing.
    void ODBCSemantics::SqlBindParameterPreHook(
        IStatement& /* in_statement */, SQLUSMALLINT& /* io_number */, SQLSMALLINT& /* io_ioType */,
        SQLSMALLINT& /* io_cType */, SQLSMALLINT& /* io_sqlType */, SQLULEN& /* io_columnSize */,
        SQLSMALLINT& /* io_decimalDigits */, SQLPOINTER& /* io_value */,
        SQLLEN& /* io_bufferLength */, SQLLEN*& /* io_lengthOrIndicator */)
    {
    }

    void ODBCSemantics::SqlGetDataPreHook(IStatement& /* in_statement */,
                                          SQLUSMALLINT /* in_column */,
                                          const Support::SqlTypeMetadata& /* in_metadata */,
                                          Support::SqlCData& /* io_value */)
    {
    }

    bool ODBCSemantics::AllowFakeTransactions(IConnection& /* in_connection */)
    {
        return false;
    }

    // The filter is the connection's current catalog, whichever metadata table is asked for. It is
    // returned by value, so it stays valid when the property is replaced later. The property must
    // have been stored, since RURConnection::GetProperty throws for a missing one.
    Support::vireo_wstring ODBCSemantics::GetFilterForNullCatalog(
        RURMetadataTableID /* in_tableId */, IStatement& in_statement)
    {
        IConnection* const connection = in_statement.GetParentConnection();
        VIREO_ASSERT(connection);
        return connection->GetProperty(RUR_CONN_CURRENT_CATALOG)->GetWStringValue();
    }

    // True suits a driver that can describe its parameters, which automatic filling of the
    // implementation parameter descriptor depends on; other drivers have to override it.
    bool ODBCSemantics::EnableAutoIPDByDefault(IConnection& /* in_connection */)
    {
        return true;
    }

    void ODBCSemantics::SQLColAttributeNumericPostHook(IStatement& /* in_statement */,
                                                       const IColumn& /* in_column */,
                                                       SQLUSMALLINT /* in_fieldIdentifier */,
                                                       SQLLEN& /* io_value */)
    {
    }

    void ODBCSemantics::SQLDescribeParamPostHook(IStatement& /* in_statement */,
                                                 SQLUSMALLINT /* in_number */,
                                                 SQLSMALLINT* /* io_dataType */,
                                                 SQLULEN* /* io_size */,
                                                 SQLSMALLINT* /* io_decimalDigits */,
                                                 SQLSMALLINT* /* io_nullable */,
                                                 const Support::SqlTypeMetadata& /* in_metadata */)
    {
    }

    bool ODBCSemantics::MayWidenParameterValue(IStatement& /* in_statement */, SQLUSMALLINT /* in_number */)
    {
        return false;
    }

    bool ODBCSemantics::JudgesParameterValue(IStatement& /* in_statement */, SQLUSMALLINT /* in_number */)
    {
        return false;
    }

    bool ODBCSemantics::StrictFowardOnlyCursorOrientation(IConnection& /* in_connection */)
    {
        return true;
    }

    // True for column data and output parameters, false for other contexts. The metadata plays no
    // part, so the SQL type does not alter the answer.
    bool ODBCSemantics::FetchAndConvertExtraDataToComputeConvertedLength(
        FetchAndConvertContext in_context, const Support::SqlTypeMetadata& /* in_metadata */)
    {
        return (FETCH_AND_CONVERT_COLUMN == in_context) ||
               (FETCH_AND_CONVERT_OUTPUT_PARAMETER == in_context);
    }

    // Writes both flags on each call, so the caller need not initialise them. False keeps an empty
    // user name or password distinct from a null one.
    void ODBCSemantics::SQLConnectEmptyStringAsNull(bool& out_userNameAsNull,
                                                    bool& out_passwordAsNull)
    {
        out_userNameAsNull = false;
        out_passwordAsNull = false;
    }
}
}
