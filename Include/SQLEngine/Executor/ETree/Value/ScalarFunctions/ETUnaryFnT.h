#ifndef VIREO_SQLENGINE_ETUNARYFNT_H
#define VIREO_SQLENGINE_ETUNARYFNT_H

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
    // The base of the functions of one argument, T being the value type in
    // the argument's holder (unsigned char also for character data, which
    // is read from the holder itself, as its buffer may move). It owns the
    // argument list and the argument's request, built once for the
    // expected type and asking for whole values; the cached argument node
    // is set by Open only. Destruction does not close the argument.
    template <typename T>
    class ETUnaryFnT : public ETScalarFn
    {
    public:
        ~ETUnaryFnT() override
        {
        }

        vireo_uint32 GetChildCount() const override
        {
            return 1;
        }

        // Before Open too; an index not below 1 fails the list's assertion.
        ETNode* GetChild(vireo_uint32 in_index) override
        {
            return m_arguments->GetChild(in_index);
        }

        // An argument that fails to open leaves the cached node as it was.
        void Open() override
        {
            m_arguments->Open();
            m_argument = m_arguments->GetItem(0);
        }

        void Close() override
        {
            m_argument = nullptr;
            m_arguments->Close();
        }

        bool IsOpen() const override
        {
            return m_arguments->IsOpen(0);
        }

        void Reset() override
        {
            m_arguments->Reset();
        }

    protected:
        // Takes the list (in_arguments is left empty); exactly one node and
        // one non-null expected type, or the assertion fails and the list
        // goes with its references.
        ETUnaryFnT(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                   Support::AutoPtr<ETValueList> in_arguments) :
            m_arguments(in_arguments),
            m_argument(nullptr),
            m_argData(CheckedArgument(in_argsMetadata), true),
            m_typeData(nullptr)
        {
            m_argData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            m_typeData = static_cast<T*>(m_argData.GetSqlData()->GetBuffer());
            ET_SCALAR_FN_ASSERT(m_typeData, "ETUnaryFnT", UNARY_FN_FILE);
        }

        Support::AutoPtr<ETValueList> m_arguments;
        ETValueExpr* m_argument;
        Support::DataRequest m_argData;
        T* m_typeData;

    private:
        static constexpr const char* UNARY_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETUnaryFnT";

        // Runs before the request is built, with the list already taken.
        const Support::SqlTypeMetadata& CheckedArgument(
            Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata) const
        {
            ET_SCALAR_FN_ASSERT(1 == m_arguments->GetChildCount(), "ETUnaryFnT", UNARY_FN_FILE);
            ET_SCALAR_FN_ASSERT(in_argsMetadata.size() == 1, "ETUnaryFnT", UNARY_FN_FILE);
            ET_SCALAR_FN_ASSERT(in_argsMetadata[0], "ETUnaryFnT", UNARY_FN_FILE);
            return *in_argsMetadata[0];
        }
    };
}
}

#endif
