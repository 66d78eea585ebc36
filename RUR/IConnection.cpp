#include "RUR/IConnection.h"

#include "RUR/RURException.h"
#include "Support/AttributeData.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    const vireo_wstring UID_KEY("UID");
    const vireo_wstring PWD_KEY("PWD");

    // No entry for the query timeout: a driver that takes one from the
    // connection string supplies its own map.
    IConnection::DefaultConnStrBehaviourMap BuildDefaultConnStrBehaviourMap()
    {
        IConnection::DefaultConnStrBehaviourMap map;
        map[DEFAULT_CONN_STR_LOCALE] = vireo_wstring("LOCALE");
        return map;
    }

    const IConnection::DefaultConnStrBehaviourMap s_defaultConnStrBehaviourMap =
        BuildDefaultConnStrBehaviourMap();

    // The SQL_MODE_READ_WRITE/READ_ONLY and SQL_AUTOCOMMIT_OFF/ON values.
    const vireo_unsigned_native SWITCH_OFF = 0;
    const vireo_unsigned_native SWITCH_ON = 1;

    const vireo_uint32 FLAG_ON = 1;

    bool IsFlagOn(IConnection& in_connection, RURConnPropertyKey in_key)
    {
        return FLAG_ON == in_connection.GetProperty(in_key)->GetUInt32Value();
    }

    [[noreturn]] void ThrowMustBeImplemented(const wchar_t* in_messageKey)
    {
        VIREO_THROW(RURException(DIAG_GENERAL_ERROR, in_messageKey, -1, -1));
    }
}

    IConnection::~IConnection()
    {
    }

    const IConnection::DefaultConnStrBehaviourMap& IConnection::GetDefaultConnStrBehaviour()
    {
        return s_defaultConnStrBehaviourMap;
    }

    void IConnection::Connect(const RURConnSettingRequestMap& /* in_connectionSettings */)
    {
        ThrowMustBeImplemented(L"Connect(const ConnectionSettingsRequest& in_connSettingsRequest) "
                               L"must be implemented");
    }

    void IConnection::Connect(const ConnectionSettingsRequest& in_connSettingsRequest)
    {
        Connect(in_connSettingsRequest.GetSettings());
    }

    AttributeData* IConnection::GetNewSimilarValue(RURConnPropertyKey /* in_key */,
                                                   AttributeData& /* in_requested */)
    {
        return nullptr;
    }

    bool IConnection::IsCredentialAttribute(const vireo_wstring& in_key) const
    {
        return in_key.IsEqual(UID_KEY, false) || in_key.IsEqual(PWD_KEY, false);
    }

    bool IConnection::IsKnownAttribute(const vireo_wstring& in_key)
    {
        // The keys the driver manager and the ODBC layer give a meaning.
        static const char* const GENERIC_KEYS[] = { "DSN", "DRIVER", "UID", "PWD", "FILEDSN", "SAVEFILE" };
        for (const char* key : GENERIC_KEYS)
        {
            if (in_key.IsEqual(vireo_wstring(key), false))
            {
                return true;
            }
        }
        for (const DefaultConnStrBehaviourMap::value_type& behaviour : GetDefaultConnStrBehaviour())
        {
            if (in_key.IsEqual(behaviour.second, false))
            {
                return true;
            }
        }
        return false;
    }

    bool IConnection::IsRequestHeadAttribute(const vireo_wstring& /* in_key */)
    {
        return false;
    }

    bool IConnection::IsValueSupported(RURConnPropertyKey in_key, const AttributeData& in_value)
    {
        if ((RUR_CONN_ACCESS_MODE != in_key) && (RUR_CONN_AUTOCOMMIT != in_key))
        {
            return true;
        }
        const vireo_unsigned_native value = in_value.GetUIntNativeValue();
        return (SWITCH_OFF == value) || (SWITCH_ON == value);
    }

    bool IConnection::CanPrompt(const ConnectionSettingsRequest& /* in_connSettingsRequest */)
    {
        return true;
    }

    bool IConnection::PromptDialog(RURConnSettingResponseMap& /* io_neededSettings */,
                                   RURConnSettingRequestMap& /* io_connectionSettings */,
                                   void* /* in_parentWindow */, PromptType /* in_promptType */)
    {
        ThrowMustBeImplemented(L"Vireo::RUR::IConnection::PromptDialog not implemented");
    }

    bool IConnection::PromptDialog(RURConnSettingResponseMap& io_neededSettings,
                                   ConnectionSettingsRequest& io_connSettingsRequest,
                                   void* in_parentWindow, PromptType in_promptType)
    {
        VIREO_TRACE(2, "Default Impl.");
        RURConnSettingRequestMap settings(io_connSettingsRequest.GetSettings());
        const bool confirmed =
            PromptDialog(io_neededSettings, settings, in_parentWindow, in_promptType);
        VIREO_TRACE(2, "Old PromptDialog() returned %s", confirmed ? "True" : "False");
        if (confirmed)
        {
            for (const RURConnSettingRequestMap::value_type& setting : settings)
            {
                io_connSettingsRequest.AddOrUpdateConnectionSetting(setting.first, setting.second);
            }
        }
        return confirmed;
    }

    void IConnection::UpdateConnectionSettings(
        const RURConnSettingRequestMap& /* in_connectionSettings */,
        RURConnSettingResponseMap& /* out_neededSettings */)
    {
        ThrowMustBeImplemented(
            L"UpdateConnectionSettings(const ConnectionSettingsRequest& "
            L"in_connectionSettingsHelper, RURConnSettingResponseMap& out_connectionSettings) "
            L"must be implemented");
    }

    void IConnection::UpdateConnectionSettings(
        const ConnectionSettingsRequest& in_connSettingsRequest,
        RURConnSettingResponseMap& out_neededSettings)
    {
        UpdateConnectionSettings(in_connSettingsRequest.GetSettings(), out_neededSettings);
    }

    void IConnection::UpdateResultConnectionString(
        RURConnSettingRequestMap& /* io_connectionSettings */)
    {
    }

    bool IConnection::ShouldNumericToStringKeepLeadingZero()
    {
        return IsFlagOn(*this, RUR_CONN_KEEP_NUMSTRING_LEADING_ZERO);
    }

    bool IConnection::ShouldNumericToStringTruncateZero()
    {
        return IsFlagOn(*this, RUR_CONN_TRUNCATE_NUMSTRING_ZERO);
    }

    bool IConnection::IsPaddingIntervalLeadingField()
    {
        return IsFlagOn(*this, RUR_CONN_PAD_LEADING_INTERVAL_FIELD);
    }

    bool IConnection::IsKeepTimestampZeroFraction()
    {
        return IsFlagOn(*this, RUR_CONN_KEEP_TIMESTAMPSTRING_FRACTION_ZERO);
    }

    bool IConnection::IsKeepTimeZeroFraction()
    {
        return IsFlagOn(*this, RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO);
    }

    void IConnection::OnDataAccessApiContextSet(DataAccessApiContext& /* in_context */)
    {
    }
}
}
