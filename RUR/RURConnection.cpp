/*
 * Provides the common part of a driver's connection: its properties, its stored connection
 * settings, its locale and the factories for SQL and C data. Construction stores the default
 * properties and then builds the factories in a fixed order; Reset restores the defaults and lets
 * the subclass add its own through DoReset. Property values are raw pointers owned by the property
 * map, so storing, replacing and clearing them all go together with a delete. Two factories, the
 * locale and the C character encoding are settled on first use under the critical section.
 */
#include "RUR/RURConnection.h"

#include "RUR/ICollation.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/InvalidCatalogException.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnProperties.h"
#include "RUR/RURDefaultMetadataFilterFactory.h"
#include "RUR/RURException.h"
#include "RUR/RURExceptionUtilities.h"
#include "RUR/RURMultiPartDefaultSqlToCBulkConverterFactory.h"
#include "RUR/RURPropertyUtilities.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/NumberConverter.h"
#include "Support/TypeConversionInfo.h"
#include "Support/UtilityFactory.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    const vireo_wstring DSN_KEY("DSN");
    const vireo_wstring COLLATION_SEPARATOR("_");

    // The allowed values of a missing setting whose caller gives none.
    const std::vector<Variant> g_requiredIndicatorVec(1, Variant(vireo_wstring("?")));

    // The value makers of the key list's type letters.
    AttributeData* MakeW(const char* in_value)
    {
        return AttributeData::MakeNewWStringAttributeData(vireo_wstring(in_value));
    }

    AttributeData* MakeI32(vireo_int32 in_value)
    {
        return AttributeData::MakeNewInt32AttributeData(in_value);
    }

    AttributeData* MakeU32(vireo_uint32 in_value)
    {
        return AttributeData::MakeNewUInt32AttributeData(in_value);
    }

    AttributeData* MakeI16(vireo_int16 in_value)
    {
        return AttributeData::MakeNewInt16AttributeData(in_value);
    }

    AttributeData* MakeU16(vireo_uint16 in_value)
    {
        return AttributeData::MakeNewUInt16AttributeData(in_value);
    }

    AttributeData* MakeUN(vireo_unsigned_native in_value)
    {
        return AttributeData::MakeNewUIntNativeAttributeData(in_value);
    }

    // Being marked noreturn, it can end functions with a return type, such as GetCustomProperty,
    // without a return statement after the call.
    [[noreturn]] void ThrowWithKeyNumber(const wchar_t* in_messageKey, vireo_int32 in_key)
    {
        const std::vector<vireo_wstring> params(1, NumberConverter::ConvertInt32ToWString(in_key));
        VIREO_THROW(RURException(DIAG_GENERAL_ERROR, in_messageKey, params, -1, -1));
    }

    // Answers true when the setting is usable, else adds a request for it to io_neededSettings and
    // answers false. The response map owns its ConnectionSetting pointers: an older request for
    // the same key is deleted and replaced.
    bool VerifySetting(ConnectionSettingStatus in_status, const vireo_wstring& in_key,
                       const RURConnSettingRequestMap& in_settings,
                       const std::vector<Variant>& in_values,
                       RURConnSettingResponseMap& io_neededSettings, bool in_allowEmpty)
    {
        const RURConnSettingRequestMap::const_iterator it = in_settings.find(in_key);
        // A key present with an empty value passes only if in_allowEmpty is set. With
        // in_allowEmpty false, an empty entry is requested again just like a missing one.
        if ((in_settings.end() != it) && (in_allowEmpty || !it->second.GetWStringValue().IsEmpty()))
        {
            return true;
        }
        AutoPtr<ConnectionSetting> setting(new ConnectionSetting(in_status));
        setting->SetLabel(in_key);
        setting->SetAllowEmpty(in_allowEmpty);
        for (const Variant& value : in_values)
        {
            setting->InsertValue(value);
        }
        // The slot is made with a null pointer first. If the insertion throws, setting still owns
        // the object; once the slot exists, the hand-over cannot fail. For a new key the delete
        // below acts on null and does nothing.
        const std::pair<RURConnSettingResponseMap::iterator, bool> entry =
            io_neededSettings.insert(std::make_pair(in_key, static_cast<ConnectionSetting*>(nullptr)));
        delete entry.first->second;
        entry.first->second = setting.Relinquish();
        return false;
    }
}

    // The environment is kept as a raw pointer and is not deleted by the connection, so it must
    // outlive it. With in_setDefaults false the property map starts empty, and GetProperty throws
    // for a key until something stores it.
    RURConnection::RURConnection(IEnvironment* in_environment, bool in_setDefaults)
        : m_environment(in_environment),
          m_transactionStateListener(nullptr),
          m_locale(VireoSettingReader::GetDriverLocale()),
          m_isLocaleSet(false),
          m_isDialogAllowed(false),
          m_parentWindowHandle(nullptr),
          m_warningListener(nullptr),
          m_typeConversionInfo(),
          m_isBeingReset(false),
          m_isCCharEncodingSet(false)
    {
        VIREO_ASSERT(m_environment);
        // When a constructor throws, the destructor does not run. The property map holds raw
        // pointers, so its values have to be freed in the handler before the exception goes on.
        try
        {
            if (in_setDefaults)
            {
                // During construction, virtual calls made from here reach this class's versions,
                // not those of a subclass. Driver-specific defaults therefore cannot come in
                // through overrides at this point; on Reset they can.
                SetDefaultPropertyValues();
            }
            CreateFactories();
        }
        catch (...)
        {
            // The factories made so far go with their holders.
            ClearPropertyValues();
            throw;
        }
    }

    RURConnection::~RURConnection()
    {
        ClearPropertyValues();
    }

    void RURConnection::CreateFactories()
    {
        // The order is fixed: the converter factory and the type-metadata
        // factory consult this connection's conversion flags, and a missing
        // association would give wrong conversions only much later.
        AutoPtr<UtilityFactory> utilityFactory =
            m_environment->GetParentDriver()->CreateUtilityFactory();
        utilityFactory->AssociateConnection(*this);

        m_sqlConverterFactory = utilityFactory->CreateSqlConverterFactory();
        m_sqlConverterFactory->AssociateConversionFlagsSource(*this);
        m_sqlDataFactory = utilityFactory->CreateSqlDataFactory();
        m_sqlDataTypeUtilities = utilityFactory->CreateSqlDataTypeUtilities();
        m_sqlTypeMetadataFactory = utilityFactory->CreateSqlTypeMetadataFactory();
        m_sqlTypeMetadataFactory->AssociateConversionFlagsSource(*this);
        m_sqlCDataTypeUtilities = utilityFactory->CreateSqlCDataTypeUtilities();
        m_sqlCTypeMetadataFactory = utilityFactory->CreateSqlCTypeMetadataFactory();
        // A starting value only. GetSqlCTypeMetadataFactory replaces it with the encoding from the
        // connection property on its first call.
        m_sqlCTypeMetadataFactory->SetCCharEncoding(vireo_wstring::GetAppCharEncoding());

        // A factory that already has its utilities keeps them. Otherwise it gets a raw pointer to
        // the object this connection holds, and ownership stays with the connection. The C type
        // factory is treated the same way.
        if (!m_sqlTypeMetadataFactory->GetSqlDataTypeUtilities())
        {
            m_sqlTypeMetadataFactory->SetSqlDataTypeUtilities(m_sqlDataTypeUtilities.Get());
        }
        if (!m_sqlCTypeMetadataFactory->GetSqlCDataTypeUtilities())
        {
            m_sqlCTypeMetadataFactory->SetSqlCDataTypeUtilities(m_sqlCDataTypeUtilities.Get());
        }

        // Needs both type utilities and the converter factory, so it comes after them. The
        // converter factory is then given the finished object in return, which links the two in
        // both directions.
        m_typeConversionInfo.Reset(new TypeConversionInfo(
            m_sqlCDataTypeUtilities.Get(), m_sqlDataTypeUtilities.Get(), m_sqlConverterFactory.Get()));
        m_sqlConverterFactory->AssociateTypeConversionInfo(*m_typeConversionInfo);

        // The pool is built on the C type metadata factory, so that factory must exist first.
        m_sqlCDataPool.Reset(new SqlCDataPool(*m_sqlCTypeMetadataFactory));
    }

    SharedPtr<IMessageSource> RURConnection::GetMessageSource()
    {
        VIREO_ASSERT(m_environment);
        return m_environment->GetMessageSource();
    }

    IWarningListener* RURConnection::GetWarningListener()
    {
        return m_warningListener;
    }

    void RURConnection::RegisterWarningListener(IWarningListener* in_listener)
    {
        m_warningListener = in_listener;
    }

    // The base class offers no transactions: this method, Commit and Rollback all throw. A driver
    // that supports them has to override all three.
    void RURConnection::BeginTransaction()
    {
        VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"FuncNotSupported", -1, -1));
    }

    void RURConnection::Commit()
    {
        VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"FuncNotSupported", -1, -1));
    }

    void RURConnection::Rollback()
    {
        VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"FuncNotSupported", -1, -1));
    }

    // Makes deep copies that the caller owns and must delete. Whatever out_properties holds on
    // entry is deleted first, so its pointers must be owned by that map and not shared.
    void RURConnection::ClonePropertyMap(std::map<RURConnPropertyKey, AttributeData*>& out_properties)
    {
        for (const std::pair<const RURConnPropertyKey, AttributeData*>& entry : out_properties)
        {
            delete entry.second;
        }
        out_properties.clear();
        for (const std::pair<const RURConnPropertyKey, AttributeData*>& entry :
             m_connectionProperties)
        {
            // The copy stays under the AutoPtr until the map has stored it, so an exception while
            // the map grows does not leak it.
            AutoPtr<AttributeData> copy(entry.second->Clone());
            out_properties[entry.first] = copy.Get();
            copy.Relinquish();
        }
    }

    AttributeData* RURConnection::GetCustomProperty(vireo_int32 in_key)
    {
        ThrowWithKeyNumber(L"CustomPropNotFound", in_key);
    }

    // Asks GetCustomProperty for the value and reads its type, so it throws for the same keys as
    // that method does.
    AttributeType RURConnection::GetCustomPropertyType(vireo_int32 in_key)
    {
        return GetCustomProperty(in_key)->GetType();
    }

    bool RURConnection::IsCustomProperty(vireo_int32 /* in_key */)
    {
        return false;
    }

    // Takes ownership even though it fails: the value is deleted before the throw, so the caller
    // must not delete it again.
    void RURConnection::SetCustomProperty(vireo_int32 in_key, AttributeData* in_value)
    {
        delete in_value;
        ThrowWithKeyNumber(L"CustomPropNotFound", in_key);
    }

    // Gives an empty string when no DSN setting is stored. Do not hold the reference across
    // SetConnectionSettings, which clears the map it is read from.
    const vireo_wstring& RURConnection::GetDataSourceName()
    {
        const RURConnSettingRequestMap::const_iterator it = m_connectionSettings.find(DSN_KEY);
        return (m_connectionSettings.end() == it) ? vireo_wstring::Empty()
                                                  : it->second.GetWStringValue();
    }

    // The locale setting is looked up on the first call and the result kept until Reset. Without
    // such a setting the driver's locale, taken in the constructor, stays in force.
    const std::string& RURConnection::GetLocale()
    {
        SetLocaleIfNeeded(m_connectionSettings);
        return m_locale;
    }

    ILogger* RURConnection::GetLog()
    {
        return GetParentEnvironment()->GetParentDriver()->GetDriverLog();
    }

    // Creates the factory on first use, under the lock so that two threads cannot both create one.
    // Waiting until after construction also lets a subclass's CreateMetadataFilterFactory take
    // effect.
    IMetadataFilterFactory* RURConnection::GetMetadataFilterFactory()
    {
        CriticalSectionLock lock(m_criticalSection);
        if (m_metadataFilterFactory.IsNull())
        {
            m_metadataFilterFactory = CreateMetadataFilterFactory();
            // An override may hand back null. This is reported here by name, where the cause is
            // plain, instead of returning a null pointer to the caller.
            if (m_metadataFilterFactory.IsNull())
            {
                const std::vector<vireo_wstring> params(
                    1, vireo_wstring("Vireo::RUR::RURConnection::GetMetadataFilterFactory returned NULL"));
                VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"GenErr1", params, -1, -1));
            }
        }
        return m_metadataFilterFactory.Get();
    }

    IEnvironment* RURConnection::GetParentEnvironment()
    {
        VIREO_ASSERT(m_environment);
        return m_environment;
    }

    // The connection keeps ownership of the result. The pointer ends when SetProperty replaces the
    // value or the map is cleared, so clone it if it has to last longer. A missing property
    // throws; null is not used to signal it.
    AttributeData* RURConnection::GetProperty(RURConnPropertyKey in_key)
    {
        const std::map<RURConnPropertyKey, AttributeData*>::const_iterator it =
            m_connectionProperties.find(in_key);
        if (m_connectionProperties.end() == it)
        {
            const std::vector<vireo_wstring> params(1, RURConnProperties::GetPropertyName(in_key));
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"RURConnPropNotFound", params, -1, -1));
        }
        return it->second;
    }

    // Takes ownership of in_value from the first statements on, so it is freed even when the
    // catalog is refused; the old value then stays in place. Pass a new object, not the pointer
    // already stored under the key, because the stored one is deleted.
    void RURConnection::SetProperty(RURConnPropertyKey in_key, AttributeData* in_value)
    {
        VIREO_ASSERT(in_value);
        AutoPtr<AttributeData> value(in_value);
        // Defaults restored by Reset skip the check, so an override of IsValidCatalog cannot
        // refuse them and break off the reset.
        if (!m_isBeingReset && (RUR_CONN_CURRENT_CATALOG == in_key))
        {
            const vireo_wstring& catalog = value->GetWStringValue();
            if (!IsValidCatalog(catalog))
            {
                const std::vector<vireo_wstring> params(1, catalog);
                VIREO_THROW(InvalidCatalogException(RUR_ERROR, L"InvalidCurrentCatalog", params));
            }
        }
        // Reserves the slot with null before giving up ownership. If the insertion throws, value
        // still frees the object and the map holds no dangling pointer.
        const std::pair<std::map<RURConnPropertyKey, AttributeData*>::iterator, bool> entry =
            m_connectionProperties.insert(std::make_pair(in_key, static_cast<AttributeData*>(nullptr)));
        delete entry.first->second;
        entry.first->second = value.Relinquish();
    }

    // Made on first use under the lock, like the metadata filter factory, so a driver can supply
    // its own through CreateSqlToCBulkConverterFactory.
    ISqlToCBulkConverterFactory* RURConnection::GetSqlToCBulkConverterFactory()
    {
        CriticalSectionLock lock(m_criticalSection);
        if (m_sqlToCBulkConverterFactory.IsNull())
        {
            m_sqlToCBulkConverterFactory = CreateSqlToCBulkConverterFactory();
        }
        return m_sqlToCBulkConverterFactory.Get();
    }

    AutoPtr<ISqlToCBulkConverterFactory> RURConnection::CreateSqlToCBulkConverterFactory()
    {
        return AutoPtr<ISqlToCBulkConverterFactory>(new RURMultiPartDefaultSqlToCBulkConverterFactory(*this));
    }

    SqlConverterFactory* RURConnection::GetSqlConverterFactory()
    {
        return m_sqlConverterFactory.Get();
    }

    SqlDataFactory* RURConnection::GetSqlDataFactory()
    {
        return m_sqlDataFactory.Get();
    }

    SqlDataTypeUtilities* RURConnection::GetSqlDataTypeUtilities()
    {
        return m_sqlDataTypeUtilities.Get();
    }

    SqlTypeMetadataFactory* RURConnection::GetSqlTypeMetadataFactory()
    {
        return m_sqlTypeMetadataFactory.Get();
    }

    SqlCDataTypeUtilities* RURConnection::GetSqlCDataTypeUtilities()
    {
        return m_sqlCDataTypeUtilities.Get();
    }

    // Copies the application's character encoding from the property into the factory once. After
    // the first call, a change to that property does not reach the factory until Reset clears the
    // flag. The property must be stored by then, or GetProperty throws.
    SqlCTypeMetadataFactory* RURConnection::GetSqlCTypeMetadataFactory()
    {
        CriticalSectionLock lock(m_criticalSection);
        if (!m_isCCharEncodingSet)
        {
            m_sqlCTypeMetadataFactory->SetCCharEncoding(static_cast<EncodingType>(
                GetProperty(RUR_CONN_APP_CHAR_ENCODING)->GetInt16Value()));
            m_isCCharEncodingSet = true;
        }
        return m_sqlCTypeMetadataFactory.Get();
    }

    TypeConversionInfo* RURConnection::GetTypeConversionInfo()
    {
        return m_typeConversionInfo.Get();
    }

    SqlCDataPool* RURConnection::GetSqlCDataPool()
    {
        return m_sqlCDataPool.Get();
    }

    // The qualified name switches off virtual dispatch, which is what ties the answer to
    // IConnection's own list.
    bool RURConnection::IsSensitiveAttribute(const vireo_wstring& in_key)
    {
        // The credential keys, whatever a driver makes of IsCredentialAttribute.
        return IConnection::IsCredentialAttribute(in_key);
    }

    void RURConnection::RegisterTransactionStateListener(ITransactionStateListener* in_listener)
    {
        m_transactionStateListener = in_listener;
    }

    // Puts the connection back to its default properties and then runs the driver's DoReset. It
    // must not be called from within itself, for instance out of DoReset; the assertion checks
    // this.
    void RURConnection::Reset()
    {
        VIREO_ASSERT(!m_isBeingReset);
        m_isBeingReset = true;
        {
            // The lock covers just the two flags and is released before DoReset, so driver code
            // does not run under it. Clearing the flags makes the next use read the encoding and
            // the locale afresh.
            CriticalSectionLock lock(m_criticalSection);
            m_isCCharEncodingSet = false;
            m_isLocaleSet = false;
        }
        try
        {
            // The defaults come first so that DoReset can still overwrite them.
            SetDefaultPropertyValues();
            DoReset();
        }
        catch (...)
        {
            // Left set, the flag would switch off the catalog check in SetProperty for good and
            // trip the assertion on the next Reset.
            m_isBeingReset = false;
            throw;
        }
        m_isBeingReset = false;
    }

    // The default passes the statement through unchanged; a driver with its own SQL dialect
    // translates it in an override.
    void RURConnection::ToNativeSQL(const vireo_wstring& in_sql, vireo_wstring& out_nativeSql)
    {
        out_nativeSql = in_sql;
    }

    void RURConnection::UpdateResultConnectionString(RURConnSettingRequestMap& /* io_connectionSettings */)
    {
    }

    void RURConnection::OnCancel()
    {
    }

    void RURConnection::ClearCancel()
    {
    }

    std::map<vireo_uint32, ConnectionSettingInfo>& RURConnection::GetConnectionSettingInfo()
    {
        return m_connectionSettingInfo;
    }

    void RURConnection::SetAppDialogInfo(bool in_isDialogAllowed, void* in_parentWindow)
    {
        m_isDialogAllowed = in_isDialogAllowed;
        m_parentWindowHandle = in_parentWindow;
    }

    AutoPtr<IMetadataFilterFactory> RURConnection::CreateMetadataFilterFactory()
    {
        return AutoPtr<IMetadataFilterFactory>(new RURDefaultMetadataFilterFactory(this));
    }

    // Accepts every name. A driver that knows its catalogs overrides this, and SetProperty then
    // throws InvalidCatalogException for a name it refuses.
    bool RURConnection::IsValidCatalog(const vireo_wstring& /* in_catalog */)
    {
        return true;
    }

    bool RURConnection::IsDialogAllowed()
    {
        return m_isDialogAllowed;
    }

    void* RURConnection::GetParentWindowHandle()
    {
        return m_parentWindowHandle;
    }

    // On success out_value points into in_settings and is valid only as long as that map entry. On
    // false it is left unset. An empty value counts as present.
    bool RURConnection::GetOptionalSetting(const vireo_wstring& in_key,
                                           const RURConnSettingRequestMap& in_settings,
                                           const Variant** out_value)
    {
        const RURConnSettingRequestMap::const_iterator it = in_settings.find(in_key);
        if (in_settings.end() == it)
        {
            return false;
        }
        *out_value = &it->second;
        return true;
    }

    // Returns a reference to the map entry or to in_fallback itself. If the fallback is a
    // temporary, the result must not be kept beyond the calling expression.
    const Variant& RURConnection::GetOptionalSettingOrDefault(const vireo_wstring& in_key,
                                                              const RURConnSettingRequestMap& in_settings,
                                                              const Variant& in_fallback)
    {
        const RURConnSettingRequestMap::const_iterator it = in_settings.find(in_key);
        return (in_settings.end() == it) ? in_fallback : it->second;
    }

    const Variant& RURConnection::GetRequiredSetting(const vireo_wstring& in_key,
                                                     const RURConnSettingRequestMap& in_settings)
    {
        const RURConnSettingRequestMap::const_iterator it = in_settings.find(in_key);
        if (in_settings.end() == it)
        {
            // This call has to throw: the line after the block reads through the iterator, which
            // is at the end here.
            RURExceptionUtilities::RURThrowRequiredSettingNotFoundException(in_key);
        }
        return it->second;
    }

    // Returns false for a missing optional setting too, so false alone does not mean that
    // connecting is impossible. The status stored with the request is what sets optional and
    // required settings apart. As no values are given, "?" is entered as the single allowed value.
    bool RURConnection::VerifyOptionalSetting(const vireo_wstring& in_key,
                                              const RURConnSettingRequestMap& in_settings,
                                              RURConnSettingResponseMap& io_neededSettings,
                                              bool in_allowEmpty)
    {
        return VerifySetting(CONN_SETTING_OPTIONAL, in_key, in_settings, g_requiredIndicatorVec,
                             io_neededSettings, in_allowEmpty);
    }

    // Same check, but the caller's values are listed in the request, for example the choices for a
    // setting with a fixed set. An empty vector gives a request without values.
    bool RURConnection::VerifyOptionalSetting(const vireo_wstring& in_key,
                                              const RURConnSettingRequestMap& in_settings,
                                              const std::vector<Variant>& in_values,
                                              RURConnSettingResponseMap& io_neededSettings,
                                              bool in_allowEmpty)
    {
        return VerifySetting(CONN_SETTING_OPTIONAL, in_key, in_settings, in_values,
                             io_neededSettings, in_allowEmpty);
    }

    // Differs from VerifyOptionalSetting only in the status recorded with the request; the test
    // and the return value are the same.
    bool RURConnection::VerifyRequiredSetting(const vireo_wstring& in_key,
                                              const RURConnSettingRequestMap& in_settings,
                                              RURConnSettingResponseMap& io_neededSettings,
                                              bool in_allowEmpty)
    {
        return VerifySetting(CONN_SETTING_REQUIRED, in_key, in_settings, g_requiredIndicatorVec,
                             io_neededSettings, in_allowEmpty);
    }

    bool RURConnection::VerifyRequiredSetting(const vireo_wstring& in_key,
                                              const RURConnSettingRequestMap& in_settings,
                                              const std::vector<Variant>& in_values,
                                              RURConnSettingResponseMap& io_neededSettings,
                                              bool in_allowEmpty)
    {
        return VerifySetting(CONN_SETTING_REQUIRED, in_key, in_settings, in_values,
                             io_neededSettings, in_allowEmpty);
    }

    // Stores a default for the properties of the key list, for the constructor and for Reset.
    // Values are replaced one at a time through SetProperty and the map is not emptied first, so a
    // property stored under a key outside the list survives a reset.
    void RURConnection::SetDefaultPropertyValues()
    {
        RURPropertyUtilities::SetCatalogSupport(this, true);
        RURPropertyUtilities::SetReadOnly(this, true);
        RURPropertyUtilities::SetSchemaSupport(this, true);
        RURPropertyUtilities::SetStoredProcedureSupport(this, false);

        IDriver* driver = GetParentEnvironment()->GetParentDriver();
        vireo_wstring collationSeq;
        FindDefaultCollationSeq(collationSeq);

        // GROUP keys were stored by the support setters above.
#define VIREO_STORE_DEFAULT_VALUE(in_key, in_type, in_default) SetProperty(in_key, Make##in_type(in_default));
// Expands to nothing on purpose, so that a value set by one of the support setters is not
// overwritten. A new row of this kind needs a setter call at the top of the method, or it stays
// without a value.
#define VIREO_STORE_DEFAULT_GROUP(in_key, in_type, in_default)
#define VIREO_STORE_DEFAULT_COLLATION(in_key, in_type, in_default) \
    SetProperty(in_key, AttributeData::MakeNewWStringAttributeData(collationSeq));
// For this kind the default column holds a driver property key, not a value. The driver keeps its
// own object, and the clone is what SetProperty takes over and later deletes.
#define VIREO_STORE_DEFAULT_DRIVER(in_key, in_type, in_default) \
    SetProperty(in_key, driver->GetProperty(static_cast<RURDriverPropertyKey>(in_default))->Clone());
#define VIREO_STORE_DEFAULT_APP_ENCODING(in_key, in_type, in_default) \
    SetProperty(in_key, MakeI16(static_cast<vireo_int16>(vireo_wstring::GetAppCharEncoding())));
// The kind column picks one of the macros above by token pasting. A row of kind VALUE with type
// U32 and default 5 becomes SetProperty(name, MakeU32(5)). An unknown kind or type fails to
// compile instead of being skipped.
#define VIREO_RUR_CONN_PROPERTY(in_key, in_name, in_type, in_kind, in_default, in_info, in_attr) \
    VIREO_STORE_DEFAULT_##in_kind(in_name, in_type, in_default)
#include "RUR/RURConnPropertyList.h"
#undef VIREO_RUR_CONN_PROPERTY
#undef VIREO_STORE_DEFAULT_APP_ENCODING
#undef VIREO_STORE_DEFAULT_DRIVER
#undef VIREO_STORE_DEFAULT_COLLATION
#undef VIREO_STORE_DEFAULT_GROUP
#undef VIREO_STORE_DEFAULT_VALUE
    }

    // Frees the values and empties the map, so a second call finds nothing left to delete.
    // Pointers handed out by GetProperty are invalid afterwards.
    void RURConnection::ClearPropertyValues()
    {
        for (const std::pair<const RURConnPropertyKey, AttributeData*>& entry :
             m_connectionProperties)
        {
            delete entry.second;
        }
        m_connectionProperties.clear();
    }

    // Joins the encoding name and the default collation's name: ENC and COL give ENC_COL. With an
    // empty encoding name the separator is left out too, and the result is just COL.
    void RURConnection::FindDefaultCollationSeq(vireo_wstring& out_collationSeq)
    {
        // The encoding's name is the library's own ASCII text, not application text.
        vireo_wstring collationSeq = vireo_wstring::CreateFromUTF8(
            vireo_wstring::GetEncodingName(vireo_wstring::GetDatabaseWCharEncoding()));
        if (!collationSeq.IsEmpty())
        {
            collationSeq += COLLATION_SEPARATOR;
        }
        collationSeq += RURColumnMetadata::GetDefaultCollation()->GetCollationName();
        out_collationSeq = collationSeq;
    }

    // Replaces the stored settings, keeping only the keys named by GetDefaultConnStrBehaviour plus
    // DSN. Other entries of in_settings are dropped, so a setting that must be readable later
    // needs an entry in that map.
    void RURConnection::SetConnectionSettings(const RURConnSettingRequestMap& in_settings)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_connectionSettings.clear();
        const DefaultConnStrBehaviourMap& behaviours = GetDefaultConnStrBehaviour();
        for (const DefaultConnStrBehaviourMap::value_type& behaviour : behaviours)
        {
            const RURConnSettingRequestMap::const_iterator it = in_settings.find(behaviour.second);
            if (in_settings.end() != it)
            {
                m_connectionSettings.insert(*it);
            }
        }
        const RURConnSettingRequestMap::const_iterator dsn = in_settings.find(DSN_KEY);
        if (in_settings.end() != dsn)
        {
            // Has no effect if the loop has already copied DSN, since insert leaves an existing
            // entry alone.
            m_connectionSettings.insert(*dsn);
        }
    }

    // Takes the locale from the settings at most once between resets. If the driver names no
    // locale key or the setting is missing, m_locale keeps its present value.
    void RURConnection::SetLocaleIfNeeded(const RURConnSettingRequestMap& in_settings)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (m_isLocaleSet)
        {
            return;
        }
        const DefaultConnStrBehaviourMap& behaviours = GetDefaultConnStrBehaviour();
        const DefaultConnStrBehaviourMap::const_iterator key = behaviours.find(DEFAULT_CONN_STR_LOCALE);
        if (behaviours.end() != key)
        {
            const RURConnSettingRequestMap::const_iterator it = in_settings.find(key->second);
            if (in_settings.end() != it)
            {
                m_locale = it->second.GetStringValue();
            }
        }
        // Set even when no locale was found. A call made before the settings are stored therefore
        // fixes the locale until the next Reset, so store the settings first.
        m_isLocaleSet = true;
    }
}
}
