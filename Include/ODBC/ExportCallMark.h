#ifndef VIREO_ODBC_EXPORTCALLMARK_H
#define VIREO_ODBC_EXPORTCALLMARK_H

#include <type_traits>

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
    // Begun once, after the lookup; ends when the mark goes.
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

        void Begin(HandleObjectT& io_handle)
        {
            m_container = &io_handle;
            m_container->BeginExportCall();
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

        void Begin(HandleObjectT&) {}

    private:
        ExportCallMark(const ExportCallMark&) = delete;
        ExportCallMark& operator=(const ExportCallMark&) = delete;
    };
}
}

#endif
