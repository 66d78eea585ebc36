#include "RUR/RUREnvironment.h"

#include <vector>

#include "RUR/IDriver.h"
#include "RUR/RURException.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSectionLock.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_int32 DEFAULT_ODBC_VERSION = 3;

        // The attribute store hands a signed value, the default is unsigned.
        bool IsZero(const AttributeData& in_value)
        {
            return (ATTR_UINT32 == in_value.GetType()) ? (0 == in_value.GetUInt32Value())
                                                       : (0 == in_value.GetInt32Value());
        }
    }

    RUREnvironment::RUREnvironment(IDriver* in_parentDriver) :
        m_warningListener(nullptr),
        m_parentDriver(in_parentDriver)
    {
        try
        {
            SetProperty(RUR_ENV_OUTPUT_NTS, AttributeData::MakeNewUInt32AttributeData(1));
            SetProperty(RUR_ENV_MAX_DRIVER_CONNECTIONS, AttributeData::MakeNewUInt16AttributeData(0));
            SetProperty(RUR_ENV_ODBC_VERSION,
                        AttributeData::MakeNewInt32AttributeData(DEFAULT_ODBC_VERSION));
            SetProperty(RUR_ENV_APPLICATION_KEY,
                        AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"")));
            SetProperty(RUR_ENV_PRIVATE_DRIVER_LOCATION,
                        AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"")));
        }
        catch (...)
        {
            for (auto& entry : m_properties)
            {
                delete entry.second;
            }
            throw;
        }
    }

    RUREnvironment::~RUREnvironment()
    {
        for (auto& entry : m_properties)
        {
            delete entry.second;
        }
    }

    SharedPtr<IMessageSource> RUREnvironment::GetMessageSource()
    {
        return GetParentDriver()->GetMessageSource();
    }

    ILogger* RUREnvironment::GetLog()
    {
        return GetParentDriver()->GetDriverLog();
    }

    IWarningListener* RUREnvironment::GetWarningListener()
    {
        return m_warningListener;
    }

    void RUREnvironment::RegisterWarningListener(IWarningListener* in_listener)
    {
        m_warningListener = in_listener;
    }

    // The caller keeps the credentials when this fails.
    IConnection* RUREnvironment::CreateConnection(ICredentials* /* in_credentials */)
    {
        VIREO_THROW(RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"FuncNotSupported"), -1, -1));
    }

    IDriver* RUREnvironment::GetParentDriver()
    {
        return m_parentDriver;
    }

    AttributeData* RUREnvironment::GetProperty(RUREnvPropertyKey in_key)
    {
        CriticalSectionLock lock(m_lock);
        auto found = m_properties.find(in_key);
        if (m_properties.end() == found)
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertInt32ToWString(in_key));
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"RUREnvPropNotFound"),
                                     params, -1, -1));
        }
        return found->second;
    }

    void RUREnvironment::SetProperty(RUREnvPropertyKey in_key, AttributeData* in_value)
    {
        // Owned here until stored, so that every way out releases it.
        AutoPtr<AttributeData> value(in_value);
        CriticalSectionLock lock(m_lock);
        auto found = m_properties.find(in_key);
        if (m_properties.end() == found)
        {
            m_properties[in_key] = value.Get();
            value.Relinquish();
            return;
        }
        if (RUR_ENV_OUTPUT_NTS == in_key)
        {
            if (IsZero(*value))
            {
                VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, RUR_ERROR,
                                           vireo_wstring(L"EnvAttrOutputNtsNotSupported"), -1, -1));
            }
            return;
        }
        delete found->second;
        found->second = value.Relinquish();
    }
}
}
