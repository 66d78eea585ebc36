#include "SQLEngine/Executor/Materializer/ETArithmeticExprMaterializer.h"

#include <utility>

#include "RUR/IConnection.h"
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticExprFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const ARITHMETIC_MATERIALIZER_FILE = "Executor/Materializer/ETArithmeticExprMaterializer";

        // The conversion borrows its target type, but an operand's target
        // is made for this one node: it lives as long as the conversion.
        // The holder is the first base, so the type is made before and
        // destroyed after the conversion that reads it.
        struct ArithTargetTypeHolder
        {
            explicit ArithTargetTypeHolder(AutoPtr<SqlTypeMetadata> in_type) : m_targetType(std::move(in_type))
            {
            }

            AutoPtr<SqlTypeMetadata> m_targetType;
        };

        class ArithOwnedTargetConvert : private ArithTargetTypeHolder, public ETConvert
        {
        public:
            ArithOwnedTargetConvert(AutoPtr<SqlTypeMetadata> in_target, SharedPtr<ETValueExpr> in_operand,
                                    const SqlTypeMetadata& in_operandType, IWarningListener& in_listener,
                                    RUR::IConnection& in_connection) :
                ArithTargetTypeHolder(std::move(in_target)),
                ETConvert(*m_targetType, std::move(in_operand), in_operandType, in_listener, in_connection)
            {
            }
        };

        // Signed metadata of the SQL type with the precision and scale given;
        // a refused precision or scale destroys it on the way out.
        AutoPtr<SqlTypeMetadata> CreateNewSqlTypeMetadata(vireo_int16 in_sqlType, vireo_int16 in_precision,
                                                          vireo_int16 in_scale, SqlTypeMetadataFactory& in_factory)
        {
            AutoPtr<SqlTypeMetadata> type(in_factory.CreateNewSqlTypeMetadata(in_sqlType, false, ZUZ_BUFFER_OWNED));
            type->SetPrecision(in_precision);
            type->SetScale(in_scale);
            return type;
        }

        // io_operand converted to in_target unless its own type already is
        // that (lengths not compared). The conversion takes in_target; it is
        // otherwise destroyed by the caller. Returns the type the operand
        // now delivers.
        const SqlTypeMetadata& ConvertArithOperand(AEValueExpr& in_aeOperand, AutoPtr<SqlTypeMetadata>& io_target,
                                                   SharedPtr<ETValueExpr>& io_operand, ETMaterializer& in_materializer)
        {
            const SqlTypeMetadata& ownType = *in_aeOperand.GetMetadata();
            if (ETMaterializerUtils::IsMetadataEqual(*io_target, ownType, false))
            {
                return *io_target;
            }
            IWarningListener* listener = in_materializer.GetExecutorContext()->GetWarningListener();
            RUR::IConnection* connection = in_materializer.GetConnection();
            VIREO_ASSERT_MSG(listener, "%s", "in_warningListener");
            VIREO_ASSERT_MSG(connection, "%s", "in_connection");
            const SqlTypeMetadata& target = *io_target;
            SharedPtr<ETValueExpr> converted(
                new ArithOwnedTargetConvert(std::move(io_target), io_operand, ownType, *listener, *connection));
            io_operand = std::move(converted);
            return target;
        }

        IFunctorFactory& ArithFunctorFactoryOf(ETMaterializer& in_materializer)
        {
            IFunctorFactory* functorFactory = in_materializer.GetFunctorFactory();
            VIREO_ASSERT_MSG(nullptr != functorFactory, "%s", "m_functorFactory");
            return *functorFactory;
        }
    }

    ETArithmeticExprMaterializer::ETArithmeticExprMaterializer(ETMaterializer* in_materializer) :
        m_materializer(in_materializer)
    {
        if (nullptr == in_materializer)
        {
            SE_THROW_INVALID_ARG(ARITHMETIC_MATERIALIZER_FILE);
        }
    }

    SharedPtr<ETValueExpr> ETArithmeticExprMaterializer::Materialize(AEBinaryValueExpr* in_node,
                                                                     SEArithmeticExprType in_operator)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG(ARITHMETIC_MATERIALIZER_FILE);
        }
        AEValueExpr& aeLeft = *in_node->GetLeftOperand();
        AEValueExpr& aeRight = *in_node->GetRightOperand();
        SharedPtr<ETValueExpr> left = m_materializer->MaterializeValueExpr(&aeLeft);
        SharedPtr<ETValueExpr> right = m_materializer->MaterializeValueExpr(&aeRight);

        const SqlTypeMetadata& result = *in_node->GetMetadata();
        const SqlTypeMetadata* leftType = aeLeft.GetMetadata();
        const SqlTypeMetadata* rightType = aeRight.GetMetadata();
        // Whatever a conversion does not take is destroyed on return; the
        // factory clones what it keeps.
        AutoPtr<SqlTypeMetadata> leftTarget;
        AutoPtr<SqlTypeMetadata> rightTarget;
        if (in_node->IsConvertOperands())
        {
            if ((0 != result.GetUserDataType()) || !result.IsExactNumericType())
            {
                leftTarget.Reset(result.Clone());
                rightTarget.Reset(result.Clone());
            }
            else
            {
                // The result's type, but each operand's own precision and
                // scale: the exact arithmetic aligns the scales itself.
                SqlTypeMetadataFactory& factory = *m_materializer->GetConnection()->GetSqlTypeMetadataFactory();
                leftTarget = CreateNewSqlTypeMetadata(result.GetSqlType(), leftType->GetPrecision(),
                                                      leftType->GetScale(), factory);
                rightTarget = CreateNewSqlTypeMetadata(result.GetSqlType(), rightType->GetPrecision(),
                                                       rightType->GetScale(), factory);
            }
            leftType = &ConvertArithOperand(aeLeft, leftTarget, left, *m_materializer);
            rightType = &ConvertArithOperand(aeRight, rightTarget, right, *m_materializer);
        }
        IFunctorFactory& functorFactory = ArithFunctorFactoryOf(*m_materializer);
        return SharedPtr<ETValueExpr>(ETArithmeticExprFactory::MakeNewBinaryExpr(
            in_operator, result, *leftType, std::move(left), *rightType, std::move(right), functorFactory));
    }

    SharedPtr<ETValueExpr> ETArithmeticExprMaterializer::Materialize(AENegate* in_node)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG(ARITHMETIC_MATERIALIZER_FILE);
        }
        AEValueExpr* aeOperand = in_node->GetOperand();
        SharedPtr<ETValueExpr> operand = m_materializer->MaterializeValueExpr(aeOperand);
        // The negation's type lives with the algebraic tree, as the
        // conversion needs.
        const SqlTypeMetadata& result = *in_node->GetMetadata();
        ETMaterializerUtils::AddConversionNode(aeOperand, result, operand,
                                               m_materializer->GetExecutorContext()->GetWarningListener(), false,
                                               m_materializer->GetConnection());
        IFunctorFactory& functorFactory = ArithFunctorFactoryOf(*m_materializer);
        return SharedPtr<ETValueExpr>(
            ETArithmeticExprFactory::MakeNewUnaryExpr(result, std::move(operand), functorFactory));
    }
}
}
