#ifndef VIREO_RUR_ICONNECTION_H
#define VIREO_RUR_ICONNECTION_H

#include <map>
#include <stdexcept>
#include <string>

#include "RUR/ConnectionSettingInfo.h"
#include "RUR/ConnectionSettingsRequest.h"
#include "RUR/IWarningSource.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeType.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class ILogger;
    class SqlCDataPool;
    class SqlCDataTypeUtilities;
    class SqlCTypeMetadataFactory;
    class SqlConverterFactory;
    class SqlDataFactory;
    class SqlDataTypeUtilities;
    class SqlTypeMetadataFactory;
    class TypeConversionInfo;
}

namespace RUR
{
    class IEnvironment;
    class IMetadataFilterFactory;
    class ISqlToCBulkConverterFactory;
    class IStatement;
    class ITransactionStateListener;

    // The connection-string keys whose meaning the ODBC layer fixes.
    enum DefaultConnStrBehaviour
    {
        // Its value becomes the connection's locale.
        DEFAULT_CONN_STR_LOCALE = 0,
        // Its value, an unsigned number, becomes the ODBC connection's
        // default query timeout.
        DEFAULT_CONN_STR_QUERY_TIMEOUT = 1
    };

    enum PromptType
    {
        PROMPT_TYPE_NORMAL = 0,
        // The application asked for SQL_DRIVER_COMPLETE_REQUIRED.
        PROMPT_TYPE_REQUIRED = 1
    };

    // The contract through which the ODBC connection handle drives one
    // connection of a driver; the handle owns it and calls it only through
    // these virtual operations. Property values are owned by the connection:
    // SetProperty takes them over and GetProperty lends them.
    class IConnection : public IWarningSource, public Support::IConversionFlagsSource
    {
    public:
        // The context of the data-access API that drives the connection.
        struct DataAccessApiContext
        {
            explicit DataAccessApiContext(vireo_int32 in_apiTag) : m_apiTag(in_apiTag) {}

            // 0 for the ODBC layer, whose context is an OdbcContext.
            vireo_int32 m_apiTag;
        };

        // The ODBC layer's context: the application's encodings of SQL_C_CHAR
        // and SQL_C_WCHAR data.
        struct OdbcContext : public DataAccessApiContext
        {
            static constexpr vireo_int32 ODBC_API_TAG = 0;

            OdbcContext() : DataAccessApiContext(ODBC_API_TAG) {}

            virtual Support::EncodingType GetSqlCCharEncoding() const = 0;

            virtual Support::EncodingType GetSqlCWCharEncoding() const = 0;

        protected:
            ~OdbcContext() {}
        };

        typedef std::map<DefaultConnStrBehaviour, Support::vireo_wstring> DefaultConnStrBehaviourMap;

        IConnection() : m_dataAccessApiContext(nullptr) {}

        ~IConnection() override;

        // GetMessageSource, GetWarningListener and RegisterWarningListener
        // come from IWarningSource.

        // Holds only the locale key, "LOCALE".
        virtual const DefaultConnStrBehaviourMap& GetDefaultConnStrBehaviour();

        virtual void BeginTransaction() = 0;

        // Replaces the contents of out_properties with copies of every
        // property; the old values there are deleted.
        virtual void ClonePropertyMap(
            std::map<RURConnPropertyKey, Support::AttributeData*>& out_properties) = 0;

        virtual void Commit() = 0;

        // Connects with the final settings; throws on failure. A driver
        // implements this form or the request form.
        virtual void Connect(const RURConnSettingRequestMap& in_connectionSettings);

        // Forwards the request's settings to the map form.
        virtual void Connect(const ConnectionSettingsRequest& in_connSettingsRequest);

        // One RUR statement per ODBC statement, owned by the caller.
        virtual IStatement* CreateStatement() = 0;

        virtual void Disconnect() = 0;

        // A driver-defined connection attribute, lent.
        virtual Support::AttributeData* GetCustomProperty(vireo_int32 in_key) = 0;

        virtual Support::AttributeType GetCustomPropertyType(vireo_int32 in_key) = 0;

        virtual const Support::vireo_wstring& GetDataSourceName() = 0;

        virtual const std::string& GetLocale() = 0;

        virtual Support::ILogger* GetLog() = 0;

        // Lent.
        virtual IMetadataFilterFactory* GetMetadataFilterFactory() = 0;

        // A supported value to use instead of an unsupported one, owned by
        // the caller, or null for none (the contract's answer).
        virtual Support::AttributeData* GetNewSimilarValue(RURConnPropertyKey in_key,
                                                           Support::AttributeData& in_requested);

        virtual IEnvironment* GetParentEnvironment() = 0;

        // Lent, never null.
        virtual Support::AttributeData* GetProperty(RURConnPropertyKey in_key) = 0;

        // The factories are lent.
        virtual ISqlToCBulkConverterFactory* GetSqlToCBulkConverterFactory() = 0;

        virtual Support::SqlConverterFactory* GetSqlConverterFactory() = 0;

        virtual Support::SqlDataFactory* GetSqlDataFactory() = 0;

        virtual Support::SqlDataTypeUtilities* GetSqlDataTypeUtilities() = 0;

        virtual Support::SqlTypeMetadataFactory* GetSqlTypeMetadataFactory() = 0;

        virtual Support::SqlCDataTypeUtilities* GetSqlCDataTypeUtilities() = 0;

        virtual Support::SqlCTypeMetadataFactory* GetSqlCTypeMetadataFactory() = 0;

        virtual Support::TypeConversionInfo* GetTypeConversionInfo() = 0;

        virtual Support::SqlCDataPool* GetSqlCDataPool() = 0;

        virtual bool IsCustomProperty(vireo_int32 in_key) = 0;

        // Whether a connection-string key's value is masked when logged.
        // Every masking decision asks this, so a driver that adds secret keys
        // overrides it.
        virtual bool IsSensitiveAttribute(const Support::vireo_wstring& in_key) = 0;

        // True for "UID" and "PWD" in any case.
        virtual bool IsCredentialAttribute(const Support::vireo_wstring& in_key) const;

        // Whether the driver reads the connection-string key. Logs and
        // diagnostics name only such keys: any other may be the rest of a
        // secret whose ";" was not braced. In the contract: "DSN", "DRIVER",
        // "UID", "PWD", "FILEDSN", "SAVEFILE" and the keys of
        // GetDefaultConnStrBehaviour, in any case.
        virtual bool IsKnownAttribute(const Support::vireo_wstring& in_key);

        // Whether the driver writes the connection-string key's value into
        // the head of its requests (a header, the request line, the
        // signature's scope), where a control character must never reach:
        // the connect refuses such a value before any request. None in the
        // contract.
        virtual bool IsRequestHeadAttribute(const Support::vireo_wstring& in_key);

        // Access mode and autocommit accept only 0 and 1; every other key
        // accepts every value.
        virtual bool IsValueSupported(RURConnPropertyKey in_key,
                                      const Support::AttributeData& in_value);

        // Whether a dialog may be shown for the request; yes in the contract.
        virtual bool CanPrompt(const ConnectionSettingsRequest& in_connSettingsRequest);

        // The dialog over a settings map; true when the user confirmed.
        virtual bool PromptDialog(RURConnSettingResponseMap& io_neededSettings,
                                  RURConnSettingRequestMap& io_connectionSettings,
                                  void* in_parentWindow, PromptType in_promptType);

        // The dialog over a request: the map form runs on a copy of the
        // request's settings, which are written back only when it answers
        // true.
        virtual bool PromptDialog(RURConnSettingResponseMap& io_neededSettings,
                                  ConnectionSettingsRequest& io_connSettingsRequest,
                                  void* in_parentWindow, PromptType in_promptType);

        // Not owned.
        virtual void RegisterTransactionStateListener(ITransactionStateListener* in_listener) = 0;

        virtual void Reset() = 0;

        virtual void Rollback() = 0;

        // Takes in_value over.
        virtual void SetCustomProperty(vireo_int32 in_key, Support::AttributeData* in_value) = 0;

        // Takes in_value over.
        virtual void SetProperty(RURConnPropertyKey in_key, Support::AttributeData* in_value) = 0;

        virtual void ToNativeSQL(const Support::vireo_wstring& in_sql,
                                 Support::vireo_wstring& out_nativeSql) = 0;

        // Fills out_neededSettings with the settings still missing. A driver
        // implements this form or the request form.
        virtual void UpdateConnectionSettings(const RURConnSettingRequestMap& in_connectionSettings,
                                              RURConnSettingResponseMap& out_neededSettings);

        // Forwards the request's settings to the map form.
        virtual void UpdateConnectionSettings(const ConnectionSettingsRequest& in_connSettingsRequest,
                                              RURConnSettingResponseMap& out_neededSettings);

        // May edit the settings that form the output connection string; the
        // contract leaves them as they are.
        virtual void UpdateResultConnectionString(RURConnSettingRequestMap& io_connectionSettings);

        virtual void OnCancel() = 0;

        virtual void ClearCancel() = 0;

        virtual std::map<vireo_uint32, ConnectionSettingInfo>& GetConnectionSettingInfo() = 0;

        // Whether the current connect call may show dialogs, over which
        // window.
        virtual void SetAppDialogInfo(bool in_isDialogAllowed, void* in_parentWindow) = 0;

        // The conversion flags read the connection properties on every call,
        // so a later SetProperty applies to the next conversion.
        bool ShouldNumericToStringKeepLeadingZero() override;

        bool ShouldNumericToStringTruncateZero() override;

        bool IsPaddingIntervalLeadingField() override;

        bool IsKeepTimestampZeroFraction() override;

        bool IsKeepTimeZeroFraction() override;

        // Called once the context is set; the contract does nothing.
        virtual void OnDataAccessApiContextSet(DataAccessApiContext& in_context);

        // Stores the context (not owned) once; a second context aborts the
        // process.
        void SetDataAccessApiContext(DataAccessApiContext& in_context)
        {
            VIREO_ABORT_ASSERT(!m_dataAccessApiContext);
            m_dataAccessApiContext = &in_context;
            OnDataAccessApiContextSet(in_context);
        }

    protected:
        friend DataAccessApiContext& GetDataAccessApiContext(IConnection& in_connection);

        DataAccessApiContext* m_dataAccessApiContext;

    private:
        IConnection(const IConnection&) = delete;
        IConnection& operator=(const IConnection&) = delete;
    };

    // The connection's context; none set throws std::runtime_error. Check
    // the tag for OdbcContext::ODBC_API_TAG before using it as an OdbcContext.
    inline IConnection::DataAccessApiContext& GetDataAccessApiContext(IConnection& in_connection)
    {
        if (!in_connection.m_dataAccessApiContext)
        {
            VIREO_THROW(
                std::runtime_error("Vireo::RUR::GetDataAccessApiContext(): Context not set!"));
        }
        return *in_connection.m_dataAccessApiContext;
    }
}
}

#endif
