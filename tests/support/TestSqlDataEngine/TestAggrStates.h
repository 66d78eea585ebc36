#ifndef VIREO_TESTS_TESTAGGRSTATES_H
#define VIREO_TESTS_TESTAGGRSTATES_H

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETAllocator.h"
#include "SQLEngine/Executor/TemporaryTable/IAllocationListener.h"
#include "Support/VireoTypes.h"
#include "support/TestSqlDataEngine/TestHashSumAvgMembers.h"

// The hash-aggregation store as the aggregate tests stand it in: an
// allocator that moves every allocation it resizes, and a driver that does
// with the states of a wrapper's aggregate exactly what the store does.
namespace Vireo
{
namespace TestSqlEngine
{
    // Handles from a map, never 0. Every Resize moves the block and fills
    // the old one with 0xDD before freeing it, so that an address kept
    // across calls reads garbage; new bytes are 0xCD (a resize need not keep
    // content). Counts Create and Free, checks at its end that everything
    // was freed, and with a limit asks its listener for room, throwing
    // std::bad_alloc when it gets too little.
    class TestMovingAllocator : public SQLEngine::ETAllocator
    {
    public:
        TestMovingAllocator()
        {
        }

        ~TestMovingAllocator()
        {
            EXPECT_TRUE(m_blocks.empty()) << m_blocks.size() << " allocations leaked";
        }

        void SetAllocationListener(SQLEngine::IAllocationListener& in_listener, vireo_uint64 in_limit) override
        {
            m_listener = &in_listener;
            m_limit = in_limit;
        }

        vireo_uint64 Create(vireo_uint64 in_size) override
        {
            Reserve(in_size);
            m_blocks[m_nextHandle] = Block(in_size);
            ++m_creates;
            m_allocated += in_size;
            return m_nextHandle++;
        }

        void Free(vireo_uint64 in_handle) noexcept override
        {
            const auto found = m_blocks.find(in_handle);
            if (m_blocks.end() != found)
            {
                m_allocated -= found->second->size();
                Scribble(*found->second);
                m_blocks.erase(found);
                ++m_frees;
            }
        }

        void Resize(vireo_uint64 in_handle, vireo_uint64 in_size) override
        {
            std::unique_ptr<std::vector<unsigned char>>& block = Find(in_handle);
            const vireo_uint64 old = block->size();
            if (in_size > old)
            {
                Reserve(in_size - old);
            }
            std::unique_ptr<std::vector<unsigned char>> moved = Block(in_size);
            Scribble(*block);
            block = std::move(moved);
            m_allocated = m_allocated - old + in_size;
        }

        void* GetAllocation(vireo_uint64 in_handle) override
        {
            return Find(in_handle)->data();
        }

        vireo_uint64 GetAllocationSize(vireo_uint64 in_handle) override
        {
            return Find(in_handle)->size();
        }

        int m_creates = 0;
        int m_frees = 0;

    private:
        // An empty block has no bytes to overwrite (and may have no address).
        static void Scribble(std::vector<unsigned char>& io_block)
        {
            if (!io_block.empty())
            {
                std::memset(io_block.data(), 0xDD, io_block.size());
            }
        }

        static std::unique_ptr<std::vector<unsigned char>> Block(vireo_uint64 in_size)
        {
            if (in_size > static_cast<vireo_uint64>(SIZE_MAX))
            {
                throw std::bad_alloc();
            }
            return std::unique_ptr<std::vector<unsigned char>>(
                new std::vector<unsigned char>(static_cast<size_t>(in_size), 0xCD));
        }

        std::unique_ptr<std::vector<unsigned char>>& Find(vireo_uint64 in_handle)
        {
            const auto found = m_blocks.find(in_handle);
            if (m_blocks.end() == found)
            {
                throw std::logic_error("no allocation " + std::to_string(in_handle));
            }
            return found->second;
        }

        void Reserve(vireo_uint64 in_growth)
        {
            if ((nullptr != m_listener) && (m_allocated + in_growth > m_limit))
            {
                m_limit = m_listener->IncreaseAllocationLimit(m_allocated + in_growth);
                if (m_allocated + in_growth > m_limit)
                {
                    throw std::bad_alloc();
                }
            }
        }

        std::map<vireo_uint64, std::unique_ptr<std::vector<unsigned char>>> m_blocks;
        vireo_uint64 m_nextHandle = 1;
        vireo_uint64 m_allocated = 0;
        SQLEngine::IAllocationListener* m_listener = nullptr;
        vireo_uint64 m_limit = 0;
    };

    // Group states of one wrapper's aggregate, kept apart from the wrapper's
    // own: each seeded as a byte copy of the wrapper's constructed state,
    // updated with the wrapper's updater (which reads its operand's current
    // row), merged in place with the left state as the result, and spilled
    // by copying its bytes out and back into a new block. No state is ever
    // constructed, reset or destroyed through the manager.
    class TestAggrStateDriver
    {
    public:
        explicit TestAggrStateDriver(SQLEngine::ETHashAggrFnWrapper& in_wrapper) :
            m_wrapper(in_wrapper), m_size(in_wrapper.GetStateSize())
        {
            EXPECT_LE(in_wrapper.GetAggrFn().GetStateAlignment(), alignof(vireo_uint64));
        }

        // A new group's state; its index.
        size_t NewState()
        {
            m_states.push_back(Block());
            std::memcpy(m_states.back().get(), m_wrapper.GetState(), m_size);
            return m_states.size() - 1;
        }

        void Update(size_t in_state)
        {
            m_wrapper.GetStateUpdater().UpdateState(m_allocator, At(in_state));
        }

        // The right state merged into the left one, as the store merges.
        void MergeInPlace(size_t in_left, size_t in_right)
        {
            m_wrapper.GetStateManager().MergeState(m_allocator, At(in_left), m_allocator, At(in_right), m_allocator,
                                                   At(in_left));
        }

        // The merge of both into a third state.
        void MergeApart(size_t in_left, size_t in_right, size_t in_result)
        {
            m_wrapper.GetStateManager().MergeState(m_allocator, At(in_left), m_allocator, At(in_right), m_allocator,
                                                   At(in_result));
        }

        // Written out and read back elsewhere; the old block is overwritten
        // before it goes.
        void Spill(size_t in_state)
        {
            const std::string spilled(reinterpret_cast<const char*>(At(in_state)), m_size);
            std::unique_ptr<vireo_uint64[]> block = Block();
            std::memcpy(block.get(), spilled.data(), m_size);
            std::memset(At(in_state), 0xDD, m_size);
            m_states[in_state] = std::move(block);
        }

        bool Read(size_t in_state, Support::DataRequest& io_request)
        {
            return m_wrapper.GetStateManager().RetrieveDataFromState(m_allocator, io_request, At(in_state));
        }

        void* At(size_t in_state)
        {
            return m_states.at(in_state).get();
        }

        TestMovingAllocator m_allocator;

    private:
        std::unique_ptr<vireo_uint64[]> Block() const
        {
            return std::unique_ptr<vireo_uint64[]>(
                new vireo_uint64[(m_size + sizeof(vireo_uint64) - 1) / sizeof(vireo_uint64) + 1]);
        }

        SQLEngine::ETHashAggrFnWrapper& m_wrapper;
        vireo_uint32 m_size;
        std::vector<std::unique_ptr<vireo_uint64[]>> m_states;
    };
}
}

#endif
