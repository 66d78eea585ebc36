#ifndef VIREO_SQLENGINE_ETBINARYFNT_H
#define VIREO_SQLENGINE_ETBINARYFNT_H

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Value/ETScalarFn.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the functions of two arguments, T1 and T2 the value types
    // in the arguments' holders; otherwise as ETUnaryFnT.
    template <typename T1, typename T2>
    class ETBinaryFnT : public ETScalarFn
    {
    public:
        ~ETBinaryFnT() override
        {
        }

        vireo_uint32 GetChildCount() const override
        {
            return 2;
        }

        ETNode* GetChild(vireo_uint32 in_index) override
        {
            return m_arguments->GetChild(in_index);
        }

        void Open() override
        {
            m_arguments->Open();
            m_firstArg = m_arguments->GetItem(0);
            m_secondArg = m_arguments->GetItem(1);
        }

        void Close() override
        {
            m_firstArg = nullptr;
            m_secondArg = nullptr;
            m_arguments->Close();
        }

        // The second argument is not asked when the first is closed.
        bool IsOpen() const override
        {
            return m_arguments->IsOpen(0) && m_arguments->IsOpen(1);
        }

        void Reset() override
        {
            m_arguments->Reset();
        }

    protected:
        // Both expected types are tested before either request is built.
        ETBinaryFnT(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                    Support::AutoPtr<ETValueList> in_arguments) :
            m_arguments(in_arguments),
            m_firstArg(nullptr),
            m_secondArg(nullptr),
            m_firstData(CheckedFirstArgument(in_argsMetadata), true),
            m_secondData(*in_argsMetadata[1], true),
            m_firstTypeData(nullptr),
            m_secondTypeData(nullptr)
        {
            m_firstData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            m_secondData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            m_firstTypeData = static_cast<T1*>(m_firstData.GetSqlData()->GetBuffer());
            m_secondTypeData = static_cast<T2*>(m_secondData.GetSqlData()->GetBuffer());
        }

        Support::AutoPtr<ETValueList> m_arguments;
        ETValueExpr* m_firstArg;
        ETValueExpr* m_secondArg;
        Support::DataRequest m_firstData;
        Support::DataRequest m_secondData;
        T1* m_firstTypeData;
        T2* m_secondTypeData;

    private:
        static constexpr const char* BINARY_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETBinaryFnT";

        const Support::SqlTypeMetadata& CheckedFirstArgument(
            Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata) const
        {
            ET_SCALAR_FN_ASSERT(2 == m_arguments->GetChildCount(), "ETBinaryFnT", BINARY_FN_FILE);
            ET_SCALAR_FN_ASSERT(in_argsMetadata.size() == 2, "ETBinaryFnT", BINARY_FN_FILE);
            ET_SCALAR_FN_ASSERT(in_argsMetadata[0] && in_argsMetadata[1], "ETBinaryFnT", BINARY_FN_FILE);
            return *in_argsMetadata[0];
        }
    };
}
}

#endif
