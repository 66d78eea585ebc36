#ifndef VIREO_ODBC_EXPLICITAPPDESCRIPTOR_H
#define VIREO_ODBC_EXPLICITAPPDESCRIPTOR_H

#include <set>

#include "ODBC/AppDescriptor.h"
#include "Support/CriticalSection.h"

namespace Vireo
{
namespace ODBC
{
    // Holds an explicit descriptor's own lock, so that the lock exists before
    // the descriptor base that refers to it.
    class ExplicitAppDescriptorLock
    {
    protected:
        Support::CriticalSection m_ownCriticalSection;
    };

    // A descriptor the application allocated on a connection, with a
    // bookmark record and a lock of its own. Any number of the connection's
    // statements may use it as ARD or APD at once; it keeps them, so that
    // freeing it can send each back to its implicit descriptor.
    class ExplicitAppDescriptor : private ExplicitAppDescriptorLock, public AppDescriptor
    {
    public:
        ExplicitAppDescriptor(Support::IMessageSource* in_messageSource, Support::ILogger* in_log,
                              Connection* in_parentConnection);

        // Tells every statement that uses it, in ascending address order,
        // before anything of it is destroyed.
        ~ExplicitAppDescriptor() override;

        bool IsExplicit() const override;

        // A statement registered twice stays once.
        void RegisterListener(IDescriptorListener* in_listener) override;

        // An absent statement is ignored.
        void UnregisterListener(IDescriptorListener* in_listener) override;

        // Before the release: every statement that uses it leaves it
        // (IDescriptorListener::LeaveDescriptor), each once the call that
        // runs on it has returned. Holds no lock while it waits.
        void LeaveStatements();

    private:
        // Ordered by address.
        std::set<IDescriptorListener*> m_listeners;
    };
}
}

#endif
