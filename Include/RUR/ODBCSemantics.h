#ifndef VIREO_RUR_ODBCSEMANTICS_H
#define VIREO_RUR_ODBCSEMANTICS_H

#include <map>

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURMetadataTableID.h"
#include "Support/Variant.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class SqlCData;
    class SqlCTypeMetadata;
    class SqlTypeMetadata;
}

namespace RUR
{
    class IColumn;
    class IConnection;
    class IQueryExecutor;
    class IStatement;

    // The key enumerations of the statement and parameter contracts.
    enum RURStmtPropertyKey : vireo_int32;
    enum RURParameterType : vireo_int32;

    // The hooks through which a driver adjusts the ODBC layer's behaviour.
    // Each answers as a plain ODBC driver would; a driver overrides the few
    // it needs. The ODBC driver object keeps one for its whole life. No
    // state: the hooks are called from any thread.
    class ODBCSemantics
    {
    public:
        enum ConnectionMethod : vireo_int32
        {
            CONNECTION_METHOD_BROWSE_CONNECT = 0,
            CONNECTION_METHOD_CONNECT = 1,
            CONNECTION_METHOD_DRIVER_CONNECT = 2
        };

        enum FetchAndConvertContext : vireo_int32
        {
            // A result-set column converted in parts.
            FETCH_AND_CONVERT_COLUMN = 0,
            FETCH_AND_CONVERT_OUTPUT_PARAMETER = 1
        };

        typedef std::map<Support::vireo_wstring, Support::Variant,
                         Support::vireo_wstring::CaseInsensitiveComparator>
            SettingsMap;

        virtual ~ODBCSemantics();

        // Whether a statement attribute may change while a cursor is open.
        virtual bool CanBeChangedWhileCursorOpened(IStatement& in_statement,
                                                   RURStmtPropertyKey in_key,
                                                   const Support::AttributeData& in_value) const;

        virtual void NotifyConnectionMethod(IConnection& in_connection,
                                            ConnectionMethod in_method) const;

        virtual void OnSqlDescribeParamReturnsZeroSize(IStatement& in_statement) const;

        // 0: no limit.
        virtual vireo_uint64 GetRowLimit(IStatement& in_statement) const;

        // May change the value of a setting read from a DSN entry or a
        // connection string.
        virtual void GetSensitiveKeyValue(IConnection& in_connection,
                                          const Support::vireo_wstring& in_key,
                                          Support::vireo_wstring& io_value,
                                          const SettingsMap& in_settingsSoFar);

        // A driver with a row limit must override it: this fails an
        // assertion.
        virtual void OnRowLimitReached(IStatement& in_statement) const;

        // False: the ODBC layer fills the parameter status array itself.
        virtual bool HandleParameterSetStatuses(IQueryExecutor& in_executor,
                                                SQLUSMALLINT* io_statuses,
                                                SQLUSMALLINT* io_operations,
                                                vireo_uint32 in_count);

        virtual void SqlBindParameterPostHook(IStatement& in_statement, SQLUSMALLINT in_number,
                                              RURParameterType in_parameterType,
                                              SQLSMALLINT in_cType, SQLSMALLINT in_sqlType,
                                              SQLULEN in_columnSize, SQLSMALLINT in_decimalDigits,
                                              bool in_flag, vireo_int32 in_number2,
                                              Support::SqlTypeMetadata& io_sqlMetadata,
                                              Support::SqlCTypeMetadata& io_cMetadata);

        virtual Support::vireo_wstring::CaseInsensitiveBehaviour
        GetCaseInsensitiveBehaviourForConnSettings(IConnection& in_connection);

        // May rewrite any argument of SQLBindParameter.
        virtual void SqlBindParameterPreHook(IStatement& in_statement, SQLUSMALLINT& io_number,
                                             SQLSMALLINT& io_ioType, SQLSMALLINT& io_cType,
                                             SQLSMALLINT& io_sqlType, SQLULEN& io_columnSize,
                                             SQLSMALLINT& io_decimalDigits, SQLPOINTER& io_value,
                                             SQLLEN& io_bufferLength, SQLLEN*& io_lengthOrIndicator);

        virtual void SqlGetDataPreHook(IStatement& in_statement, SQLUSMALLINT in_column,
                                       const Support::SqlTypeMetadata& in_metadata,
                                       Support::SqlCData& io_value);

        // True accepts autocommit off on a connection without transactions.
        virtual bool AllowFakeTransactions(IConnection& in_connection);

        // The catalog a catalog function filters on when the application
        // passes a null catalog: by default the current catalog of the
        // statement's connection.
        virtual Support::vireo_wstring GetFilterForNullCatalog(RURMetadataTableID in_tableId,
                                                               IStatement& in_statement);

        virtual bool EnableAutoIPDByDefault(IConnection& in_connection);

        virtual void SQLColAttributeNumericPostHook(IStatement& in_statement,
                                                    const IColumn& in_column,
                                                    SQLUSMALLINT in_fieldIdentifier,
                                                    SQLLEN& io_value);

        virtual void SQLDescribeParamPostHook(IStatement& in_statement, SQLUSMALLINT in_number,
                                              SQLSMALLINT* io_dataType, SQLULEN* io_size,
                                              SQLSMALLINT* io_decimalDigits,
                                              SQLSMALLINT* io_nullable,
                                              const Support::SqlTypeMetadata& in_metadata);

        // Whether a value of parameter in_number (from 1) of the statement's
        // preparation that its SQL type cannot hold whole may go as a wider
        // type of the same kind (ODBC::ParamValueWidening), where a plain
        // ODBC driver refuses it: a value the statement only compares, which
        // the comparison then does not match. False by default.
        virtual bool MayWidenParameterValue(IStatement& in_statement, SQLUSMALLINT in_number);

        // Whether the data store judges every value of parameter in_number
        // (from 1) itself, with records of its own, whatever SQL type it is
        // bound as: a value that type refuses goes instead as its text, for
        // character data, or as the first number type that holds it whole
        // (ODBC::ParamValueWidening::GetWholeValueTypes). False by default.
        virtual bool JudgesParameterValue(IStatement& in_statement, SQLUSMALLINT in_number);

        // True: a forward-only cursor refuses every orientation but next.
        virtual bool StrictFowardOnlyCursorOrientation(IConnection& in_connection);

        // True fetches extra data to report a value's whole converted length.
        virtual bool FetchAndConvertExtraDataToComputeConvertedLength(
            FetchAndConvertContext in_context, const Support::SqlTypeMetadata& in_metadata);

        // Whether an empty user name and password count as absent.
        virtual void SQLConnectEmptyStringAsNull(bool& out_userNameAsNull,
                                                 bool& out_passwordAsNull);
    };
}
}

#endif
