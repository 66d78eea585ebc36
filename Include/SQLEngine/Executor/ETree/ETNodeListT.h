#ifndef VIREO_SQLENGINE_ETNODELISTT_H
#define VIREO_SQLENGINE_ETNODELISTT_H

#include <utility>
#include <vector>

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace SQLEngine
{
    // A node whose children are its shared elements, in the order the owner
    // appended them. Releases every element with itself. The derived list
    // adds its own open, close and data operations.
    template <typename Base, typename Element>
    class ETNodeListT : public Base
    {
    public:
        vireo_uint32 GetChildCount() const override
        {
            return VIREO_NUMBER_CAST(vireo_uint32, m_nodes.size());
        }

        // An index not below the count fails the assertion.
        ETNode* GetChild(vireo_uint32 in_index) override
        {
            // The index widens to the vector's size type: nothing narrows.
            if (__builtin_expect(!(in_index < m_nodes.size()), 0))
            {
                Support::Impl::throw_assertion_exception("GetChild", SOURCE_FILE, __LINE__, "%s",
                                                         "in_index < m_nodes.size()");
            }
            return m_nodes[in_index].Get();
        }

        // Appends in_node; null raises SEInvalidArgumentException.
        void AddNode(Support::SharedPtr<Element> in_node)
        {
            if (in_node.IsNull())
            {
                SE_THROW_INVALID_ARG(SOURCE_FILE);
            }
            m_nodes.push_back(std::move(in_node));
        }

    protected:
        template <typename... BaseArgs>
        explicit ETNodeListT(BaseArgs&&... in_baseArgs) : Base(std::forward<BaseArgs>(in_baseArgs)...)
        {
        }

        // Element in_index, which must exist (assertion).
        Element& GetNode(vireo_uint32 in_index) const
        {
            VIREO_ASSERT(in_index < m_nodes.size());
            return *m_nodes[in_index].Get();
        }

        std::vector<Support::SharedPtr<Element>> m_nodes;

    private:
        static constexpr const char* SOURCE_FILE = "Include/SQLEngine/Executor/ETree/ETNodeListT";
    };
}
}

#endif
