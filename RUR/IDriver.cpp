#include "RUR/IDriver.h"

#include <vector>

#include "RUR/ODBCSemantics.h"
#include "RUR/RURException.h"
#include "RUR/ServerSemantics.h"
#include "Support/AttributeData.h"
#include "Support/ICredentialFactory.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/UtilityFactory.h"
#include "Support/Vireo.h"
#include "Support/VireoSecurity.h"

namespace Vireo
{
namespace RUR
{
    IDriver::IDriver() : m_isDriverUnloading(false)
    {
    }

    IDriver::~IDriver()
    {
    }

    Support::ThreadEventHandler IDriver::GetEventHandler()
    {
        return nullptr;
    }

    Support::AttributeData* IDriver::GetProperty(RURDriverPropertyKey in_key)
    {
        std::vector<Support::vireo_wstring> params;
        params.push_back(Support::NumberConverter::ConvertInt32ToWString(in_key));
        VIREO_THROW(RURException(Support::vireo_wstring(L"RURDriverPropNotFound"), params, -1, -1));
    }

    Support::AutoPtr<Support::UtilityFactory> IDriver::CreateUtilityFactory()
    {
        return Support::AutoPtr<Support::UtilityFactory>(new Support::UtilityFactory());
    }

    Support::AutoPtr<Support::ICredentialFactory> IDriver::CreateCredentialFactory()
    {
        return Support::SingletonWrapperT<Support::VireoSecurity>::GetInstance()
            ->CreateCredentialFactory(GetDriverLog());
    }

    bool IDriver::ShouldNumericToStringKeepLeadingZero()
    {
        return 1 == GetProperty(RUR_DRIVER_KEEP_NUMSTRING_LEADING_ZERO)->GetUInt32Value();
    }

    bool IDriver::ShouldNumericToStringTruncateZero()
    {
        return 1 == GetProperty(RUR_DRIVER_TRUNCATE_NUMSTRING_ZERO)->GetUInt32Value();
    }

    bool IDriver::IsPaddingIntervalLeadingField()
    {
        return 1 == GetProperty(RUR_DRIVER_PAD_LEADING_INTERVAL_FIELD)->GetUInt32Value();
    }

    bool IDriver::IsKeepTimestampZeroFraction()
    {
        return 1 == GetProperty(RUR_DRIVER_KEEP_TIMESTAMPSTRING_FRACTION_ZERO)->GetUInt32Value();
    }

    bool IDriver::IsKeepTimeZeroFraction()
    {
        return 1 == GetProperty(RUR_DRIVER_KEEP_TIMESTRING_FRACTION_ZERO)->GetUInt32Value();
    }

    IEnvironment* IDriver::CreateEnvironment()
    {
        VIREO_THROW(RURException(Support::DIAG_GENERAL_ERROR,
                                 Support::vireo_wstring(L"FuncNotSupported"), -1, -1));
    }

    unsigned int IDriver::GetInstanceID()
    {
        return 0;
    }

    void IDriver::SetInstanceID(unsigned int /* in_instanceID */)
    {
    }

    ODBCSemantics* IDriver::CreateODBCSemantics()
    {
        return new ODBCSemantics();
    }

    ServerSemantics* IDriver::CreateServerSemantics()
    {
        return new ServerSemantics(this);
    }

    void IDriver::SetChilbertFileFolder(const Support::vireo_wstring& in_folder)
    {
        m_chilbertFileFolder = in_folder;
    }

    void IDriver::CheckDriverWideSettings()
    {
    }

    bool IDriver::IsDriverUnloading()
    {
        return m_isDriverUnloading.load(std::memory_order_acquire);
    }

    void IDriver::SetDriverUnloadingFlag()
    {
        m_isDriverUnloading.store(true, std::memory_order_release);
    }
}
}
