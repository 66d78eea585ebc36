#ifndef VIREO_SQLENGINE_AEBUILDERBASET_H
#define VIREO_SQLENGINE_AEBUILDERBASET_H

#include <utility>

#include "SQLEngine/AEBuilder/AEParseTreeVisitor.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // Raises SEInvalidArgumentException for a null node; out of line, so
    // that each builder instance stays small.
    void AERaiseIfNullParseNode(const PSParseNode* in_node);

    // The ownership hand-over of a builder's product: an owned product
    // leaves the builder, a shared one is handed out as another reference.
    template <typename PtrT>
    struct AEBuilderProduct;

    template <typename T>
    struct AEBuilderProduct<Support::AutoPtr<T>>
    {
        static Support::AutoPtr<T> HandOver(Support::AutoPtr<T>& io_product)
        {
            return std::move(io_product);
        }
    };

    template <typename T>
    struct AEBuilderProduct<Support::SharedPtr<T>>
    {
        static Support::SharedPtr<T> HandOver(Support::SharedPtr<T>& io_product)
        {
            return io_product;
        }
    };

    // The base of every builder: it turns one parse node (with its subtree)
    // into one product node of type T, held by PtrT, working in a query scope
    // (none for the statement builders). A visit operation of the subclass
    // stores the product in m_nodePtr; a node of a kind the subclass does not
    // visit raises SEInvalidParseTreeException. A builder may run Build
    // again: each run starts from an empty product.
    template <typename T, typename PtrT>
    class AEBuilderBaseT : protected AEParseTreeVisitor
    {
    public:
        ~AEBuilderBaseT() override
        {
            m_queryScope = Support::SharedPtr<AEQueryScope>();
            m_nodePtr = PtrT();
        }

        // A null node raises SEInvalidArgumentException; a visit that built
        // nothing fails the assertion "!this->m_nodePtr.IsNull()".
        PtrT Build(PSParseNode* in_node)
        {
            AERaiseIfNullParseNode(in_node);
            m_nodePtr = PtrT();
            in_node->AcceptVisitor(*this);
            VIREO_ASSERT(!this->m_nodePtr.IsNull());
            return AEBuilderProduct<PtrT>::HandOver(m_nodePtr);
        }

        // Whether in_node stands for an omitted part of the grammar; a null
        // node fails the assertion.
        static bool IsNull(PSParseNode* in_node)
        {
            VIREO_ASSERT(in_node);
            return PS_DT_NULL == in_node->GetDataType();
        }

        // The node's text, empty for an omitted part; a null node fails the
        // assertion.
        static Support::vireo_wstring GetIdentifier(PSParseNode* in_node)
        {
            VIREO_ASSERT(in_node);
            return IsNull(in_node) ? Support::vireo_wstring(L"") : in_node->ToString();
        }

    protected:
        AEBuilderBaseT()
        {
        }

        explicit AEBuilderBaseT(const Support::SharedPtr<AEQueryScope>& in_queryScope) : m_queryScope(in_queryScope)
        {
        }

        PtrT m_nodePtr;
        Support::SharedPtr<AEQueryScope> m_queryScope;

    private:
        AEBuilderBaseT(const AEBuilderBaseT&) = delete;
        AEBuilderBaseT& operator=(const AEBuilderBaseT&) = delete;
    };
}
}

#endif
