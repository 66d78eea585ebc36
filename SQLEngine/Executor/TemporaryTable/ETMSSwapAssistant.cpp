/*
 * Tracks which row blocks are resident and decides which one gives way when room is needed. The
 * blocks sit in a map ordered by first row number, each with a flag telling whether it may be
 * swapped out. Adding or fetching a block pins it, finishing an append or a read unpins it, and
 * ReleaseBlock chooses among the unpinned ones. The last finished block is remembered by its key,
 * so whatever pins or removes that block must also drop the remembered key. Blocks are borrowed
 * and are not deleted here.
 */
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"

#include "RUR/MemoryManager.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/RowBlockProperties.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const SWAP_ASSISTANT_FILE = "Executor/TemporaryTable/ETMSSwapAssistant";
    }

    ETMSSwapAssistant::ETMSSwapAssistant(vireo_uint64 in_maxResidentBlocks) :
        m_maxResidentBlocks(in_maxResidentBlocks),
        m_hasLastFinished(false),
        m_lastFinished(0)
    {
        if (1 == in_maxResidentBlocks)
        {
            SE_THROW_INVALID_ARG(SWAP_ASSISTANT_FILE);
        }
    }

    void ETMSSwapAssistant::AddBlock(RUR::RowBlock* in_block)
    {
        VIREO_ASSERT_MSG(in_block, "%s", "in_block");
        // Any resident block holding the new block's first row is a fault of
        // the swap manager, not only one starting there.
        if (nullptr != GetResidentBlock(in_block->m_startRowNum))
        {
            SE_THROW_INVALID_OPR("AddBlock", SWAP_ASSISTANT_FILE);
        }
        // A new block starts pinned and becomes a candidate for ReleaseBlock only after OnFinish
        // has seen it.
        m_blocks[in_block->m_startRowNum] = Resident{ in_block, false };
    }

    std::string ETMSSwapAssistant::DescribeResidentBlocks() const
    {
        std::string text = "{";
        for (const auto& entry : m_blocks)
        {
            // The text has length 1 while it holds just the opening brace, so the first entry gets
            // no comma before it.
            if (1 < text.size())
            {
                text += ", ";
            }
            text += std::to_string(entry.first) + (entry.second.m_swappable ? " -> Swappable" : " -> Not-Swappable");
        }
        return text + "}";
    }

    bool ETMSSwapAssistant::CanAllocNewBlock(const RUR::RowBlockProperties& in_properties) const
    {
        // Both conditions must hold: with a maximum of 4, a further block is allowed while 3 are
        // resident but not while 4 are, however much memory is free.
        return RUR::MemoryManager::GetInstance()->IsMemoryAvailable(in_properties.m_blockMemorySize) &&
               ((0 == m_maxResidentBlocks) || (m_blocks.size() < m_maxResidentBlocks));
    }

    RUR::ISwapAssistant* ETMSSwapAssistant::Clone() const
    {
        // Only the limit is carried over; the clone starts with no blocks and no last finished
        // one.
        return new ETMSSwapAssistant(m_maxResidentBlocks);
    }

    vireo_uint64 ETMSSwapAssistant::GetResidentBlockCount() const
    {
        return m_blocks.size();
    }

    std::vector<RUR::RowBlock*> ETMSSwapAssistant::GetResidentBlocks()
    {
        std::vector<RUR::RowBlock*> blocks;
        for (const auto& entry : m_blocks)
        {
            blocks.push_back(entry.second.m_block);
        }
        return blocks;
    }

    RUR::RowBlock* ETMSSwapAssistant::GetResidentBlock(vireo_uint64 in_row)
    {
        // The candidate is the last block starting at or before the row. With blocks at 0 and 128,
        // row 128 finds the end and steps back to 128, while row 127 finds 128 and steps back to
        // 0.
        auto found = m_blocks.upper_bound(in_row);
        if (m_blocks.begin() == found)
        {
            return nullptr;
        }
        --found;
        // Blocks between two resident ones may be absent, so the nearest start does not prove that
        // the row is inside.
        if (!found->second.m_block->HasRow(in_row))
        {
            return nullptr;
        }
        // Looking a block up also pins it. If it was the last finished one, that mark has to go
        // too, or ReleaseBlock would choose a pinned block and fail its assertion.
        found->second.m_swappable = false;
        if (m_hasLastFinished && (m_lastFinished == found->first))
        {
            m_hasLastFinished = false;
        }
        return found->second.m_block;
    }

    void ETMSSwapAssistant::OnFinish(RUR::RowBlock* in_block)
    {
        VIREO_ASSERT_MSG(in_block, "%s", "in_block");
        auto found = m_blocks.find(in_block->m_startRowNum);
        // A block that is not resident is ignored. So is a second finish of a swappable block,
        // which therefore does not become the last finished one again.
        if ((m_blocks.end() != found) && !found->second.m_swappable)
        {
            found->second.m_swappable = true;
            m_hasLastFinished = true;
            m_lastFinished = found->first;
        }
    }

    void ETMSSwapAssistant::OnFinishAppending(RUR::RowBlock* in_block)
    {
        OnFinish(in_block);
    }

    void ETMSSwapAssistant::OnFinishRetrieving(RUR::RowBlock* in_block)
    {
        OnFinish(in_block);
    }

    RUR::RowBlock* ETMSSwapAssistant::ReleaseBlock()
    {
        auto chosen = m_blocks.end();
        if (m_hasLastFinished)
        {
            chosen = m_blocks.find(m_lastFinished);
            VIREO_ASSERT_MSG(m_blocks.end() != chosen, "Could not find block for m_mrfBlockRowStart=%llu. m_residentBlocks=%s",
                             static_cast<unsigned long long>(m_lastFinished), DescribeResidentBlocks().c_str());
            VIREO_ASSERT_MSG(chosen->second.m_swappable, "Block for m_mrfBlockRowStart=%llu isn't swappable!",
                             static_cast<unsigned long long>(m_lastFinished));
            // The mark serves one release; until another block finishes, later calls scan the map
            // from the lowest first row.
            m_hasLastFinished = false;
        }
        else
        {
            for (auto entry = m_blocks.begin(); entry != m_blocks.end(); ++entry)
            {
                if (entry->second.m_swappable)
                {
                    chosen = entry;
                    break;
                }
            }
        }
        if (m_blocks.end() == chosen)
        {
            VIREO_TRACE(1, "No resident blocks are swappable! m_residentBlocks=%s", DescribeResidentBlocks().c_str());
            return nullptr;
        }
        // Copied out first, because the erase invalidates the iterator.
        RUR::RowBlock* block = chosen->second.m_block;
        m_blocks.erase(chosen);
        return block;
    }

    void ETMSSwapAssistant::Reset()
    {
        // Forgets the blocks without deleting them; the limit stays in force.
        m_blocks.clear();
        m_hasLastFinished = false;
    }
}
}
