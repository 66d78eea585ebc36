/*
 * Holds the argument handling shared by four-argument functions, leaving RetrieveData to the
 * derived class. The constructor builds one request per argument and keeps a typed pointer into
 * each request's buffer. Open then looks up the four argument nodes, so a derived RetrieveData can
 * evaluate a node into its request and read the value through the typed pointer. Close drops the
 * node pointers, but the requests and typed pointers last as long as the object.
 */
#ifndef VIREO_SQLENGINE_ETQUATERNARYFNT_H
#define VIREO_SQLENGINE_ETQUATERNARYFNT_H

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
    // The base of the functions of four arguments; as ETBinaryFnT, except
    // that only the node count is checked: the factory always hands four
    // non-null expected types.
    template <typename T1, typename T2, typename T3, typename T4>
    class ETQuaternaryFnT : public ETScalarFn
    {
    public:
        ~ETQuaternaryFnT() override
        {
        }

        vireo_uint32 GetChildCount() const override
        {
            return 4;
        }

        // The index goes to the list as it is; no range check is made here.
        ETNode* GetChild(vireo_uint32 in_index) override
        {
            return m_arguments->GetChild(in_index);
        }

        void Open() override
        {
            // The list is opened before its items are looked up; the node pointers are null until
            // then and again after Close.
            m_arguments->Open();
            m_firstArg = m_arguments->GetItem(0);
            m_secondArg = m_arguments->GetItem(1);
            m_thirdArg = m_arguments->GetItem(2);
            m_fourthArg = m_arguments->GetItem(3);
        }

        void Close() override
        {
            m_firstArg = nullptr;
            m_secondArg = nullptr;
            m_thirdArg = nullptr;
            m_fourthArg = nullptr;
            m_arguments->Close();
        }

        bool IsOpen() const override
        {
            // One closed argument is enough to make the whole node count as not open.
            return m_arguments->IsOpen(0) && m_arguments->IsOpen(1) && m_arguments->IsOpen(2) &&
                   m_arguments->IsOpen(3);
        }

        void Reset() override
        {
            // The node pointers stay set, so rows can be read again without another Open.
            m_arguments->Reset();
        }

    protected:
        ETQuaternaryFnT(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                     Support::AutoPtr<ETValueList> in_arguments) :
            m_arguments(in_arguments),
            m_firstArg(nullptr),
            m_secondArg(nullptr),
            m_thirdArg(nullptr),
            m_fourthArg(nullptr),
            m_firstData(CheckedFirstArgument(in_argsMetadata), true),
            m_secondData(*in_argsMetadata[1], true),
            m_thirdData(*in_argsMetadata[2], true),
            m_fourthData(*in_argsMetadata[3], true),
            m_firstTypeData(nullptr),
            m_secondTypeData(nullptr),
            m_thirdTypeData(nullptr),
            m_fourthTypeData(nullptr)
        {
            // Each argument is requested whole, whatever window the caller asks of the result.
            m_firstData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            m_secondData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            m_thirdData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            m_fourthData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            // The casts are unchecked, so T1 to T4 must match the buffer layouts that the metadata
            // gives.
            m_firstTypeData = static_cast<T1*>(m_firstData.GetSqlData()->GetBuffer());
            m_secondTypeData = static_cast<T2*>(m_secondData.GetSqlData()->GetBuffer());
            m_thirdTypeData = static_cast<T3*>(m_thirdData.GetSqlData()->GetBuffer());
            m_fourthTypeData = static_cast<T4*>(m_fourthData.GetSqlData()->GetBuffer());
        }

        // Must stay declared before m_firstData: members are initialised in declaration order, and
        // CheckedFirstArgument reads this list.
        Support::AutoPtr<ETValueList> m_arguments;
        ETValueExpr* m_firstArg;
        ETValueExpr* m_secondArg;
        ETValueExpr* m_thirdArg;
        ETValueExpr* m_fourthArg;
        Support::DataRequest m_firstData;
        Support::DataRequest m_secondData;
        Support::DataRequest m_thirdData;
        Support::DataRequest m_fourthData;
        // Buffer addresses taken once in the constructor and not refreshed by this class, so they
        // hold only while each request keeps that buffer.
        T1* m_firstTypeData;
        T2* m_secondTypeData;
        T3* m_thirdTypeData;
        T4* m_fourthTypeData;

    private:
        static constexpr const char* QUATERNARY_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETQuaternaryFnT";

        // Runs the count check inside the initialiser list: a list of three nodes raises before
        // the first request is built.
        const Support::SqlTypeMetadata& CheckedFirstArgument(
            Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata) const
        {
            ET_SCALAR_FN_ASSERT(4 == m_arguments->GetChildCount(), "ETQuaternaryFnT", QUATERNARY_FN_FILE);
            return *in_argsMetadata[0];
        }
    };
}
}

#endif
