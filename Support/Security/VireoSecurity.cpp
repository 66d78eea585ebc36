#include "Support/VireoSecurity.h"

#include "Support/GSSAPIWrapper.h"
#include "Support/VireoCredentialFactory.h"

namespace Vireo
{
namespace Support
{
    VireoSecurity::VireoSecurity() : m_wrapper(new GSSAPIWrapper())
    {
    }

    VireoSecurity::~VireoSecurity()
    {
        m_wrapper->Unload();
        delete m_wrapper;
    }

    AutoPtr<ICredentialFactory> VireoSecurity::CreateCredentialFactory(ILogger* in_log)
    {
        return AutoPtr<ICredentialFactory>(new VireoCredentialFactory(in_log, m_wrapper));
    }
}
}
