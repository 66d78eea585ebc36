/*
 * Implements a descriptor that the application allocates itself and that statements can share.
 * Statements register as listeners, and are told when the descriptor is destroyed or when they
 * have to leave it.
 */
#include "ODBC/ExplicitAppDescriptor.h"

#include <vector>

#include "ODBC/IDescriptorListener.h"
#include "Support/CriticalSectionLock.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    ExplicitAppDescriptor::ExplicitAppDescriptor(Support::IMessageSource* in_messageSource,
                                                 Support::ILogger* in_log,
                                                 Connection* in_parentConnection) :
        AppDescriptor(in_messageSource, in_log, true, m_ownCriticalSection, in_parentConnection)
    {
        // Replaces the SQL_DESC_ALLOC_AUTO that the header starts with.
        m_header.SetAllocType(SQL_DESC_ALLOC_USER);
    }

    ExplicitAppDescriptor::~ExplicitAppDescriptor()
    {
        // A statement unregisters itself from inside DropDescriptor: walk a
        // copy, without the lock.
        const std::vector<IDescriptorListener*> listeners(m_listeners.begin(), m_listeners.end());
        for (IDescriptorListener* listener : listeners)
        {
            // Each call has its own try block: an exception must not escape a destructor, and the
            // listeners after a failing one still have to be told.
            try
            {
                listener->DropDescriptor(this);
            }
            catch (...)
            {
                Support::Impl::TraceCurrentException("~ExplicitAppDescriptor", __FILE__, __LINE__);
            }
        }
    }

    bool ExplicitAppDescriptor::IsExplicit() const
    {
        return true;
    }

    void ExplicitAppDescriptor::RegisterListener(IDescriptorListener* in_listener)
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        m_listeners.insert(in_listener);
    }

    void ExplicitAppDescriptor::LeaveStatements()
    {
        // A statement leaves from inside LeaveDescriptor, and a call that
        // runs on it may take this lock.
        std::vector<IDescriptorListener*> listeners;
        {
            Support::CriticalSectionLock lock(GetCriticalSection());
            listeners.assign(m_listeners.begin(), m_listeners.end());
        }
        for (IDescriptorListener* listener : listeners)
        {
            // An exception from a listener ends the walk and reaches the caller, unlike in the
            // destructor.
            listener->LeaveDescriptor(this);
        }
    }

    // Erasing a listener that is not registered has no effect. A statement may call this from
    // inside either walk, as both go over a copy.
    void ExplicitAppDescriptor::UnregisterListener(IDescriptorListener* in_listener)
    {
        Support::CriticalSectionLock lock(GetCriticalSection());
        m_listeners.erase(in_listener);
    }
}
}
