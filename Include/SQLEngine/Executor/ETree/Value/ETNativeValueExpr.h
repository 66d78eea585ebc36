#ifndef VIREO_SQLENGINE_ETNATIVEVALUEEXPR_H
#define VIREO_SQLENGINE_ETNATIVEVALUEEXPR_H

#include <vector>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/Span.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETValueList;
    class INativeValue;
    class RURExtNativeValueExpression;

    // A value the data store computes from its own text (pass-through),
    // fed with the parameter expressions by name at each opening. Each
    // opening obtains a new value object from the store; it answers the
    // reads until the next opening, also after Close.
    class ETNativeValueExpr : public ETValueExpr
    {
    public:
        // Parameter i is named in_paramNames[i], typed in_paramMetadata[i]
        // (not owned: the algebraic tree outlives the node) and computed by
        // child i of in_params, which is taken over. A null expression or
        // list, or as many names as types, raises SEInvalidArgumentException.
        ETNativeValueExpr(Support::SharedPtr<RURExtNativeValueExpression> in_nativeExpr,
                          Support::Span<const Support::SqlTypeMetadata* const> in_paramMetadata,
                          std::vector<Support::vireo_wstring> in_paramNames, Support::AutoPtr<ETValueList>& in_params);

        ~ETNativeValueExpr() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;

        // The parameter expressions.
        vireo_uint32 GetChildCount() const override;
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETNativeValueExpr".
        Support::vireo_wstring GetLogString() const override;

        // Opens the parameters and asks the store for this opening's value;
        // when that fails the parameters are closed again and the node stays
        // closed. An open node raises SELogicErrorException.
        void Open() override;

        // Closes the parameters; the value stays until the next opening.
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        // What the value of the last opening answers; the node must have
        // been opened once.
        bool RetrieveData(Support::DataRequest& io_request) override;

        ETNativeValueExpr* GetAsNativeValueExpr() override;
        const ETNativeValueExpr* GetAsNativeValueExpr() const override;

        ETValueList* GetParams() const
        {
            return m_params.Get();
        }

        // The store's answer whether it delivers in_requested; it keeps the
        // type it will really deliver in the expected type.
        bool UpdateReturningMetadata(const Support::SqlTypeMetadata& in_requested);

        // Null when the store reported none.
        Support::SqlTypeMetadata* GetExpectedReturningMetadata() const
        {
            return m_expectedReturningMetadata.Get();
        }

    private:
        Support::SharedPtr<RURExtNativeValueExpression> m_nativeExpr;
        Support::Span<const Support::SqlTypeMetadata* const> m_paramMetadata;
        Support::AutoPtr<ETValueList> m_params;
        std::vector<Support::vireo_wstring> m_paramNames;
        INativeValue* m_nativeValue;
        Support::AutoPtr<Support::SqlTypeMetadata> m_expectedReturningMetadata;
        bool m_isOpen;
    };
}
}

#endif
