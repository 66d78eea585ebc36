#ifndef VIREO_SQLENGINE_RUREXTFUNCTORFACTORY_H
#define VIREO_SQLENGINE_RUREXTFUNCTORFACTORY_H

#include "SQLEngine/RURExt/IFunctorFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    // The default hook: every creator declines.
    class RURExtFunctorFactory : public IFunctorFactory
    {
    public:
        ~RURExtFunctorFactory() override;

        Support::AutoPtr<RURExtBinaryValueFunctor> CreateBinaryArithmeticFunctor(
            SEArithmeticExprType in_operation, const Support::SqlTypeMetadata& in_type) override;

        Support::AutoPtr<RURExtBinaryBooleanFunctor> CreateComparisonFunctor(
            SEComparisonType in_comparison, const Support::SqlTypeMetadata& in_type,
            const RUR::RURColumnMetadata& in_column) override;

        Support::AutoPtr<RURExtUnaryValueFunctor> CreateNegationFunctor(const Support::SqlTypeMetadata& in_type) override;
    };
}
}

#endif
