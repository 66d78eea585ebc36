#ifndef VIREO_ODBC_EXPORTCALLCOUNT_H
#define VIREO_ODBC_EXPORTCALLCOUNT_H

#include <atomic>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // What a release sees of the export calls on a handle object: how many
    // run on it (ExportCallMark, begun in one step with the lookup of the
    // handle), and whether the release has decided that the object goes. An
    // environment, a connection, a statement and an explicit descriptor each
    // have one; a statement's own descriptors count on their statement, which
    // frees them.
    class ExportCallCount
    {
    public:
        ExportCallCount() : m_exportCalls(0), m_isReleased(false) {}

        // The count a call on this object marks.
        ExportCallCount& GetExportCallCount() { return *this; }

        // Begun with the handle's stripe of the HandleCallGate held, ended
        // with nothing held.
        void BeginExportCall() { m_exportCalls.fetch_add(1); }
        void EndExportCall() { m_exportCalls.fetch_sub(1); }

        // Whether calls beyond in_ownCalls (those of the asking release
        // itself) run on the object.
        bool HasExportCalls(vireo_uint32 in_ownCalls = 0) const
        {
            return in_ownCalls < m_exportCalls.load();
        }

        // Set by a release with the HandleCallGate closed, once it has
        // decided that the object goes: a call that looks the handle up from
        // then on finds nothing, until the object is deleted. Read with the
        // handle's stripe of the gate held.
        void MarkReleased() { m_isReleased = true; }
        bool IsReleased() const { return m_isReleased; }

    private:
        ExportCallCount(const ExportCallCount&) = delete;
        ExportCallCount& operator=(const ExportCallCount&) = delete;

        std::atomic<vireo_uint32> m_exportCalls;

        bool m_isReleased;
    };
}
}

#endif
