/*
 * Accounts for memory taken from the memory manager in large grants, so that small requests can be
 * met from what is already granted. Grow extends the grant, ReturnSlack gives back its unused part
 * and Clear gives back all of it, while one token identifies the grants throughout.
 */
#include "SQLEngine/Executor/TemporaryTable/ETMemoryRoom.h"

#include <algorithm>

#include "RUR/MemoryManager.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Room is asked for this many bytes at a time at least, so that
        // most rows are held without a call to the memory manager.
        const vireo_uint64 GRANT_UNIT = 65536;
    }

    ETMemoryRoom::ETMemoryRoom(const RUR::IMemoryContext& in_context, vireo_uint64 in_most) :
        m_context(in_context),
        m_most(in_most),
        m_token(nullptr),
        m_granted(0),
        m_used(0),
        m_isRefused(false)
    {
    }

    ETMemoryRoom::~ETMemoryRoom()
    {
        if (nullptr != m_token)
        {
            RUR::MemoryManager::GetInstance()->ReleaseMemoryToken(m_token);
        }
    }

    bool ETMemoryRoom::Grow(vireo_uint64 in_bytes)
    {
        if (!MayTake(in_bytes))
        {
            return false;
        }
        // Asks for the shortfall or the unit, whichever is larger, but never past the limit. With
        // 65536 granted, 65000 used, 1000 more needed and a limit of 100000, the shortfall is 464,
        // the unit raises it to 65536 and the limit cuts it to 34464.
        const vireo_uint64 wanted = std::min(std::max(GRANT_UNIT, m_used + in_bytes - m_granted), m_most - m_granted);
        RUR::MemoryManager* const manager = RUR::MemoryManager::GetInstance();
        if (nullptr == m_token)
        {
            m_token = manager->GetUniqueMemoryToken();
        }
        if (!manager->AllocateUnreservedBlock(m_context, m_token, wanted))
        {
            m_isRefused = true;
            // After a refusal memory is scarce, so the unused part of earlier grants goes back as
            // well.
            ReturnSlack();
            return false;
        }
        m_granted += wanted;
        m_used += in_bytes;
        return true;
    }

    void ETMemoryRoom::ReturnSlack()
    {
        if (m_granted > m_used)
        {
            RUR::MemoryManager::GetInstance()->ReleaseBlock(m_token, m_granted - m_used);
            m_granted = m_used;
        }
    }

    void ETMemoryRoom::Clear()
    {
        // A nonzero grant implies that the token exists. The token itself is kept for later
        // grants.
        if (0 != m_granted)
        {
            RUR::MemoryManager::GetInstance()->ReleaseMemoryResources(m_token);
        }
        m_granted = 0;
        m_used = 0;
        m_isRefused = false;
    }
}
}
