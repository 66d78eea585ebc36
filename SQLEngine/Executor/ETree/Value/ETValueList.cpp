/*
 * Keeps an ordered list of value expressions and applies each lifecycle call to all of them. Open
 * either opens every item or closes again those it had opened, while Close can be called on a list
 * that is only partly open.
 */
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"

#include <vector>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace Vireo
{
namespace SQLEngine
{
    ETValueList::ETValueList()
    {
    }

    ETValueList::~ETValueList()
    {
    }

    void ETValueList::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitValueList(this);
    }

    ETNodeType ETValueList::GetNodeType() const
    {
        return ET_NT_VALUE_LIST;
    }

    Support::vireo_wstring ETValueList::GetLogString() const
    {
        return Support::vireo_wstring(L"ETValueList");
    }

    void ETValueList::Open()
    {
        size_t opened = 0;
        try
        {
            // The counter lives outside the try block so that the handler knows how far it got. If
            // the third of three items throws, opened is 2, and items 1 and 0 are closed in that
            // order.
            for (; opened < m_nodes.size(); ++opened)
            {
                m_nodes[opened]->Open();
            }
        }
        catch (...)
        {
            // Only the items that opened are closed; the failing one cleaned
            // up after itself.
            while (0 < opened)
            {
                --opened;
                m_nodes[opened]->Close();
            }
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    void ETValueList::Close()
    {
        for (const Support::SharedPtr<ETValueExpr>& node : m_nodes)
        {
            // Items that are not open are skipped.
            if (node->IsOpen())
            {
                node->Close();
            }
        }
    }

    bool ETValueList::IsOpen() const
    {
        for (const Support::SharedPtr<ETValueExpr>& node : m_nodes)
        {
            if (!node->IsOpen())
            {
                return false;
            }
        }
        // An empty list counts as open.
        return true;
    }

    void ETValueList::Reset()
    {
        for (const Support::SharedPtr<ETValueExpr>& node : m_nodes)
        {
            node->Reset();
        }
    }

    void ETValueList::ReleaseItems()
    {
        for (Support::SharedPtr<ETValueExpr>& node : m_nodes)
        {
            if (!node.IsNull())
            {
                node = Support::SharedPtr<ETValueExpr>();
            }
        }
        // Swapping with an empty vector also gives back the storage, which clear() would not be
        // bound to do. The list is empty afterwards, and Open then does nothing.
        std::vector<Support::SharedPtr<ETValueExpr>>().swap(m_nodes);
    }

    void ETValueList::UpdateItems()
    {
        for (const Support::SharedPtr<ETValueExpr>& node : m_nodes)
        {
            node->Update();
        }
    }
}
}
