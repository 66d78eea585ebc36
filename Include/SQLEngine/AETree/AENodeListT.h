#ifndef VIREO_SQLENGINE_AENODELISTT_H
#define VIREO_SQLENGINE_AENODELISTT_H

#include <utility>
#include <vector>

#include "SQLEngine/AETree/AEOperandSlot.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace SQLEngine
{
    // The shape of a node that is an ordered list of elements, one child per
    // element in list order, each held by Holder (SharedPtr, AutoPtr or
    // std::unique_ptr of Element) with the list as its parent. A copy holds
    // deep copies of the elements.
    template <typename Base, typename Element, typename Holder>
    class AENodeListT : public Base
    {
    public:
        vireo_uint32 GetChildCount() const override
        {
            return VIREO_NUMBER_CAST(vireo_uint32, m_nodes.size());
        }

        // An index not below the count raises SEInvalidArgumentException.
        AENode* GetChild(vireo_uint32 in_index) override
        {
            AECheckChildIndex(in_index, GetChildCount(), SOURCE_FILE, __LINE__);
            return m_nodes[in_index].operator->();
        }

        const AENode* GetChild(vireo_uint32 in_index) const override
        {
            AECheckChildIndex(in_index, GetChildCount(), SOURCE_FILE, __LINE__);
            return m_nodes[in_index].operator->();
        }

        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override
        {
            for (const Holder& node : m_nodes)
            {
                out_dependencies.push_back(node.operator->());
            }
        }

        // Appends in_node; null raises SEInvalidArgumentException.
        void AddNode(Holder in_node)
        {
            Element* node = in_node.operator->();
            if (nullptr == node)
            {
                AERaiseInvalidArgument(SOURCE_FILE, __LINE__);
            }
            m_nodes.push_back(std::move(in_node));
            node->SetParent(this);
        }

        // Puts in_node in the place of element in_index, which the list
        // releases. A null node or an index not below the count raises
        // SEInvalidArgumentException and changes nothing.
        void ReplaceNode(vireo_uint32 in_index, Holder in_node)
        {
            Element* node = in_node.operator->();
            if (nullptr == node)
            {
                AERaiseInvalidArgument(SOURCE_FILE, __LINE__);
            }
            AECheckChildIndex(in_index, GetChildCount(), SOURCE_FILE, __LINE__);
            node->SetParent(this);
            Holder old(std::move(m_nodes[in_index]));
            m_nodes[in_index] = std::move(in_node);
        }

    protected:
        template <typename... BaseArgs,
                  typename = typename std::enable_if<!AEIsCopyOf<AENodeListT, BaseArgs...>::value>::type>
        explicit AENodeListT(BaseArgs&&... in_baseArgs) : Base(std::forward<BaseArgs>(in_baseArgs)...)
        {
        }

        AENodeListT(const AENodeListT& in_other) : Base(in_other)
        {
            m_nodes.reserve(in_other.m_nodes.size());
            for (const Holder& node : in_other.m_nodes)
            {
                AddNode(Holder(static_cast<Element*>(node->Clone())));
            }
        }

    private:
        static constexpr const char* SOURCE_FILE = "Include/SQLEngine/AETree/AENodeListT";

        std::vector<Holder> m_nodes;
    };
}
}

#endif
