#ifndef VIREO_SQLENGINE_ETMEMORYROOM_H
#define VIREO_SQLENGINE_ETMEMORYROOM_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
}

namespace SQLEngine
{
    // The room of a store that only saves work (the rows and values a sort or
    // DISTINCT keeps, the values of correlated sub-queries): up to a most,
    // granted by the memory manager to the query of the context 64 KiB at a
    // time at least, so that the store counts against the memory limit. Once
    // the manager refuses, no more is taken until Clear: the store keeps what
    // it holds and does without the rest, and what it was granted beyond that
    // goes back to the manager. What is given back before a refusal stays
    // granted for the next takes. The context is borrowed.
    class ETMemoryRoom
    {
    public:
        // A most for a store that only the memory manager bounds.
        static constexpr vireo_uint64 NO_MOST = ~static_cast<vireo_uint64>(0);

        ETMemoryRoom(const RUR::IMemoryContext& in_context, vireo_uint64 in_most);

        // Gives back all the room.
        ~ETMemoryRoom();

        // True when in_bytes more fit beneath the most and are granted; else
        // false, and nothing is taken. After a refusal nothing is taken, not
        // even what was granted before and given back: a store that met the
        // refusal keeps nothing more, whatever the size of its next value.
        bool Take(vireo_uint64 in_bytes)
        {
            if (!m_isRefused && (in_bytes <= m_granted - m_used))
            {
                m_used += in_bytes;
                return true;
            }
            return Grow(in_bytes);
        }

        // Whether in_bytes more might still be taken: false when they pass
        // the most or the manager has refused.
        bool MayTake(vireo_uint64 in_bytes) const
        {
            return !m_isRefused && (in_bytes <= m_most - m_used);
        }

        // Gives back in_bytes taken before (what a replaced or dropped value
        // took); they may be taken again without asking the manager, or,
        // after a refusal, go back to it.
        void Give(vireo_uint64 in_bytes)
        {
            m_used -= (in_bytes < m_used) ? in_bytes : m_used;
            if (m_isRefused)
            {
                ReturnSlack();
            }
        }

        // Whether the manager has refused room since the last Clear.
        bool IsRefused() const
        {
            return m_isRefused;
        }

        // Gives back all the room; it may be taken again.
        void Clear();

    private:
        ETMemoryRoom(const ETMemoryRoom&) = delete;
        ETMemoryRoom& operator=(const ETMemoryRoom&) = delete;

        bool Grow(vireo_uint64 in_bytes);

        // Hands what is granted and not taken back to the manager: a refused
        // room takes nothing more, and the query's other stores may need it.
        void ReturnSlack();

        const RUR::IMemoryContext& m_context;
        const vireo_uint64 m_most;
        // Asked for at the first grant: most stores never need one.
        const void* m_token;
        vireo_uint64 m_granted;
        vireo_uint64 m_used;
        bool m_isRefused;
    };
}
}

#endif
