#ifndef VIREO_RUR_RURCONNECTION_H
#define VIREO_RUR_RURCONNECTION_H

#include <map>
#include <string>
#include <vector>

#include "RUR/IConnection.h"
#include "RUR/IMetadataFilterFactory.h"
#include "RUR/ISqlToCBulkConverterFactory.h"
#include "Support/AutoPtr.h"
#include "Support/ConnectionSetting.h"
#include "Support/CriticalSection.h"
#include "Support/SqlCDataPool.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Variant.h"

namespace Vireo
{
namespace RUR
{
    // The common base of every driver connection: the typed property map
    // with the defaults of every key, the per-connection type and conversion
    // factories, the connection-string settings whose meaning the ODBC layer
    // fixes, and helpers that read settings and report missing ones.
    //
    // The ODBC connection handle serialises the calls on one connection, so
    // the property map and the listeners need no lock; the lock guards only
    // the state that is set lazily.
    class RURConnection : public IConnection
    {
    public:
        // in_environment is not owned and must not be null. With
        // in_setDefaults every key gets its default before any factory
        // exists.
        RURConnection(IEnvironment* in_environment, bool in_setDefaults);

        ~RURConnection() override;

        Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;

        Support::IWarningListener* GetWarningListener() override;

        void RegisterWarningListener(Support::IWarningListener* in_listener) override;

        // Raise "FuncNotSupported": the base has no transactions.
        void BeginTransaction() override;
        void Commit() override;
        void Rollback() override;

        void ClonePropertyMap(
            std::map<RURConnPropertyKey, Support::AttributeData*>& out_properties) override;

        using IConnection::Connect;
        using IConnection::PromptDialog;
        using IConnection::UpdateConnectionSettings;

        // The base has no custom properties: each raises "CustomPropNotFound"
        // with the key; SetCustomProperty frees the value first.
        Support::AttributeData* GetCustomProperty(vireo_int32 in_key) override;
        Support::AttributeType GetCustomPropertyType(vireo_int32 in_key) override;
        bool IsCustomProperty(vireo_int32 in_key) override;
        void SetCustomProperty(vireo_int32 in_key, Support::AttributeData* in_value) override;

        // The retained "DSN", else the empty string.
        const Support::vireo_wstring& GetDataSourceName() override;

        // The driver-wide locale until the retained locale setting is read on
        // the first call after construction or Reset.
        const std::string& GetLocale() override;

        Support::ILogger* GetLog() override;

        IMetadataFilterFactory* GetMetadataFilterFactory() override;

        IEnvironment* GetParentEnvironment() override;

        // A key never stored raises "RURConnPropNotFound" with the key's name.
        Support::AttributeData* GetProperty(RURConnPropertyKey in_key) override;

        // Takes in_value over. Outside Reset a current catalog that
        // IsValidCatalog rejects raises InvalidCatalogException and keeps the
        // old value.
        void SetProperty(RURConnPropertyKey in_key, Support::AttributeData* in_value) override;

        // Made on the first call, under the connection's lock, so that two
        // statements fetching on two threads get the same one; a failed
        // creation keeps nothing, and the next call tries again.
        ISqlToCBulkConverterFactory* GetSqlToCBulkConverterFactory() override;
        Support::SqlConverterFactory* GetSqlConverterFactory() override;
        Support::SqlDataFactory* GetSqlDataFactory() override;
        Support::SqlDataTypeUtilities* GetSqlDataTypeUtilities() override;
        Support::SqlTypeMetadataFactory* GetSqlTypeMetadataFactory() override;
        Support::SqlCDataTypeUtilities* GetSqlCDataTypeUtilities() override;

        // Takes the application encoding from RUR_CONN_APP_CHAR_ENCODING on
        // the first call after construction or Reset.
        Support::SqlCTypeMetadataFactory* GetSqlCTypeMetadataFactory() override;

        Support::TypeConversionInfo* GetTypeConversionInfo() override;
        Support::SqlCDataPool* GetSqlCDataPool() override;

        // "UID" and "PWD" in any case.
        bool IsSensitiveAttribute(const Support::vireo_wstring& in_key) override;

        void RegisterTransactionStateListener(ITransactionStateListener* in_listener) override;

        // Restores every default (the catalog check skipped), forgets the
        // resolved locale and application encoding, then runs DoReset.
        void Reset() override;

        // Copies its input: the base runs SQL as it is given.
        void ToNativeSQL(const Support::vireo_wstring& in_sql,
                         Support::vireo_wstring& out_nativeSql) override;

        void UpdateResultConnectionString(RURConnSettingRequestMap& io_connectionSettings) override;

        void OnCancel() override;

        void ClearCancel() override;

        std::map<vireo_uint32, ConnectionSettingInfo>& GetConnectionSettingInfo() override;

        void SetAppDialogInfo(bool in_isDialogAllowed, void* in_parentWindow) override;

        // A new RURDefaultMetadataFilterFactory over this connection.
        virtual Support::AutoPtr<IMetadataFilterFactory> CreateMetadataFilterFactory();

        // A new RURMultiPartDefaultSqlToCBulkConverterFactory over this
        // connection; GetSqlToCBulkConverterFactory calls it under the lock.
        virtual Support::AutoPtr<ISqlToCBulkConverterFactory> CreateSqlToCBulkConverterFactory();

        // The derived connection's part of Reset.
        virtual void DoReset() = 0;

        // Whether a current catalog may be set; every name in the base.
        virtual bool IsValidCatalog(const Support::vireo_wstring& in_catalog);

        virtual bool IsDialogAllowed();

        virtual void* GetParentWindowHandle();

        // True when in_key is present; *out_value then points at its value.
        static bool GetOptionalSetting(const Support::vireo_wstring& in_key,
                                       const RURConnSettingRequestMap& in_settings,
                                       const Support::Variant** out_value);

        static const Support::Variant& GetOptionalSettingOrDefault(
            const Support::vireo_wstring& in_key, const RURConnSettingRequestMap& in_settings,
            const Support::Variant& in_fallback);

        // An absent key raises "RURReqSettingNotFound".
        static const Support::Variant& GetRequiredSetting(const Support::vireo_wstring& in_key,
                                                          const RURConnSettingRequestMap& in_settings);

        // True when in_key is present (and not empty unless in_allowEmpty).
        // Otherwise adds it to io_neededSettings as an optional setting whose
        // allowed values are in_values, or the single "?" when none are
        // given, and answers false; an entry already there is replaced.
        static bool VerifyOptionalSetting(const Support::vireo_wstring& in_key,
                                          const RURConnSettingRequestMap& in_settings,
                                          RURConnSettingResponseMap& io_neededSettings,
                                          bool in_allowEmpty);

        static bool VerifyOptionalSetting(const Support::vireo_wstring& in_key,
                                          const RURConnSettingRequestMap& in_settings,
                                          const std::vector<Support::Variant>& in_values,
                                          RURConnSettingResponseMap& io_neededSettings,
                                          bool in_allowEmpty);

        // The same for a required setting.
        static bool VerifyRequiredSetting(const Support::vireo_wstring& in_key,
                                          const RURConnSettingRequestMap& in_settings,
                                          RURConnSettingResponseMap& io_neededSettings,
                                          bool in_allowEmpty);

        static bool VerifyRequiredSetting(const Support::vireo_wstring& in_key,
                                          const RURConnSettingRequestMap& in_settings,
                                          const std::vector<Support::Variant>& in_values,
                                          RURConnSettingResponseMap& io_neededSettings,
                                          bool in_allowEmpty);

    protected:
        // Stores the default of every key, replacing what is there.
        void SetDefaultPropertyValues();

        void ClearPropertyValues();

        // The data-source wide encoding's name, "_" and the default
        // collation's name.
        void FindDefaultCollationSeq(Support::vireo_wstring& out_collationSeq);

        // Retains, of the settings, only the keys of
        // GetDefaultConnStrBehaviour and "DSN".
        void SetConnectionSettings(const RURConnSettingRequestMap& in_settings);

        // Resolves the locale from the settings once.
        void SetLocaleIfNeeded(const RURConnSettingRequestMap& in_settings);

    private:
        RURConnection(const RURConnection&) = delete;
        RURConnection& operator=(const RURConnection&) = delete;

        void CreateFactories();

        RURConnSettingRequestMap m_connectionSettings;
        std::map<RURConnPropertyKey, Support::AttributeData*> m_connectionProperties;
        IEnvironment* m_environment;
        ITransactionStateListener* m_transactionStateListener;
        std::string m_locale;
        bool m_isLocaleSet;
        std::map<vireo_uint32, ConnectionSettingInfo> m_connectionSettingInfo;
        Support::AutoPtr<ISqlToCBulkConverterFactory> m_sqlToCBulkConverterFactory;
        bool m_isDialogAllowed;
        void* m_parentWindowHandle;
        Support::IWarningListener* m_warningListener;
        Support::CriticalSection m_criticalSection;

        // Destroyed in reverse order, the filter factory first.
        Support::AutoPtr<Support::SqlConverterFactory> m_sqlConverterFactory;
        Support::AutoPtr<Support::SqlDataFactory> m_sqlDataFactory;
        Support::AutoPtr<Support::SqlDataTypeUtilities> m_sqlDataTypeUtilities;
        Support::AutoPtr<Support::SqlTypeMetadataFactory> m_sqlTypeMetadataFactory;
        Support::AutoPtr<Support::SqlCDataTypeUtilities> m_sqlCDataTypeUtilities;
        Support::AutoPtr<Support::SqlCTypeMetadataFactory> m_sqlCTypeMetadataFactory;
        Support::AutoPtr<Support::SqlCDataPool> m_sqlCDataPool;
        Support::AutoPtr<Support::TypeConversionInfo> m_typeConversionInfo;
        Support::AutoPtr<IMetadataFilterFactory> m_metadataFilterFactory;

        bool m_isBeingReset;
        bool m_isCCharEncodingSet;
    };
}
}

#endif
