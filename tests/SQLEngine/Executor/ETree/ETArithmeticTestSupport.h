/*
 * Builds arithmetic expression nodes for tests and gives access to their results. A test makes
 * metadata with Type or Exact, passes it with the operand nodes to Binary or Negation, retrieves
 * the node's value into a request from ResultRequest, and reads that request with ValueOf. The
 * nodes of one test share the fixture's engine, data factory and functor factory.
 */
#ifndef VIREO_TESTS_ETARITHMETICTESTSUPPORT_H
#define VIREO_TESTS_ETARITHMETICTESTSUPPORT_H

#include <sql.h>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticExprFactory.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestArithmeticValues.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

namespace EngineTestHelpers
{
    // The arithmetic tests' setting: metadata from the harness connection's
    // factory, holders from the lent data factory, nodes from the
    // arithmetic factory with the spy functor factory.
    class ETArithmeticFixture : public ::testing::Test
    {
    protected:
        Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> Type(vireo_int16 in_sqlType,
                                                                      bool in_isUnsigned = false)
        {
            // Each call returns new metadata owned by the caller, so changing it, as Exact does,
            // affects no other operand.
            return Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata>(
                m_engine.GetConnectionTypeFactory().CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned,
                                                                             Vireo::Support::ZUZ_BUFFER_OWNED));
        }

        Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> Exact(vireo_int16 in_sqlType,
                                                                       vireo_int16 in_precision,
                                                                       vireo_int16 in_scale)
        {
            Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> type = Type(in_sqlType);
            // Precision counts all digits and scale those after the point: Exact(SQL_NUMERIC, 5,
            // 2) describes values up to 999.99.
            type->SetPrecision(in_precision);
            type->SetScale(in_scale);
            return type;
        }

        // A node of the factory, owned by the test.
        template <typename L, typename R>
        Vireo::Support::AutoPtr<Vireo::SQLEngine::ETValueExpr> Binary(
            Vireo::SQLEngine::SEArithmeticExprType in_op, const Vireo::Support::SqlTypeMetadata& in_result,
            const Vireo::Support::SqlTypeMetadata& in_left, const Vireo::Support::SharedPtr<L>& in_l,
            const Vireo::Support::SqlTypeMetadata& in_right, const Vireo::Support::SharedPtr<R>& in_r)
        {
            // Each operand's metadata goes directly before the operand, after the result's. L and
            // R may be different node classes, because AsValue turns both into the base type the
            // factory takes.
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::ETValueExpr>(
                Vireo::SQLEngine::ETArithmeticExprFactory::MakeNewBinaryExpr(
                    in_op, in_result, in_left, AsValue(in_l), in_right, AsValue(in_r), m_functors));
        }

        template <typename T>
        Vireo::Support::AutoPtr<Vireo::SQLEngine::ETValueExpr> Negation(const Vireo::Support::SqlTypeMetadata& in_type,
                                                                        const Vireo::Support::SharedPtr<T>& in_operand)
        {
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::ETValueExpr>(
                Vireo::SQLEngine::ETArithmeticExprFactory::MakeNewUnaryExpr(in_type, AsValue(in_operand), m_functors));
        }

        template <typename T>
        static Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr> AsValue(const Vireo::Support::SharedPtr<T>& in_node)
        {
            // Wraps the same object, whose reference count is its own, so the test's pointer stays
            // valid and the operand can still be inspected after a node has taken it. T must
            // derive from ETValueExpr.
            return Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr>(in_node.Get());
        }

        // Installs the process-wide type factory and the type utilities.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        // Handed to the factory for both binary and unary nodes. Nodes held as locals in a test
        // body are destroyed before this member.
        Vireo::TestSqlEngine::TestArithmeticFunctorFactory m_functors;
    };

    // A result request of the type: a holder of its own, the whole value.
    inline Vireo::Support::DataRequest ResultRequest(const Vireo::Support::SqlTypeMetadata& in_type)
    {
        Vireo::Support::DataRequest request(in_type, true);
        request.SetMaxSize(-1);
        return request;
    }

    // The buffer is read as T without a check, so T must be the type the holder stores, such as
    // double for SQL_DOUBLE. The value is copied out and outlives the request. NULL is not looked
    // at here; a test that can get one must check for it first.
    template <typename T>
    T ValueOf(const Vireo::Support::DataRequest& in_request)
    {
        return *static_cast<const T*>(in_request.GetSqlData()->GetBuffer());
    }
}

#endif
