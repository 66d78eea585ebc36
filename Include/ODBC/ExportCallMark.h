#ifndef VIREO_ODBC_EXPORTCALLMARK_H
#define VIREO_ODBC_EXPORTCALLMARK_H

#include <type_traits>

#include "ODBC/HandleCallGate.h"
#include "ODBC/ODBCTaskContainer.h"

namespace Vireo
{
namespace ODBC
{
    // Counts one export call on a connection or statement from the lookup of
    // its handle until the export returns, its error records included: the
    // release of the handle, or the disconnect of its connection, is refused
    // while the count is not 0. A call that waits for a lock of the handle
    // or of its connection holds neither the lock nor any other mark the
    // release could see, and the release would free what it waits for.
    // Begun once, in one step with the lookup (HandleCallGate): a release
    // that looked between the two would free the object under the call.
    // Ends when the mark goes.
    template <class HandleObjectT, bool = std::is_base_of<ODBCTaskContainer, HandleObjectT>::value>
    class ExportCallMark
    {
    public:
        ExportCallMark() : m_container(nullptr) {}

        ~ExportCallMark()
        {
            if (nullptr != m_container)
            {
                m_container->EndExportCall();
            }
        }

        // The object in_lookup() finds for in_handle, with the call begun
        // on it; null when there is none or its release has decided.
        template <class LookupT>
        HandleObjectT* LookUpAndBegin(const void* in_handle, LookupT&& in_lookup)
        {
            return HandleCallGate::Pass(in_handle, [&]() -> HandleObjectT* {
                HandleObjectT* const object = in_lookup();
                if ((nullptr == object) || static_cast<ODBCTaskContainer*>(object)->IsReleased())
                {
                    return nullptr;
                }
                m_container = object;
                m_container->BeginExportCall();
                return object;
            });
        }

    private:
        ExportCallMark(const ExportCallMark&) = delete;
        ExportCallMark& operator=(const ExportCallMark&) = delete;

        ODBCTaskContainer* m_container;
    };

    // Environments and descriptors: their releases look at the connections
    // and statements beneath them.
    template <class HandleObjectT>
    class ExportCallMark<HandleObjectT, false>
    {
    public:
        ExportCallMark() = default;

        template <class LookupT>
        HandleObjectT* LookUpAndBegin(const void*, LookupT&& in_lookup)
        {
            return in_lookup();
        }

    private:
        ExportCallMark(const ExportCallMark&) = delete;
        ExportCallMark& operator=(const ExportCallMark&) = delete;
    };
}
}

#endif
