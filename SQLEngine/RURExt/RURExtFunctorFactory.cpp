#include "SQLEngine/RURExt/RURExtFunctorFactory.h"

#include "SQLEngine/RURExt/RURExtBinaryBooleanFunctor.h"
#include "SQLEngine/RURExt/RURExtBinaryValueFunctor.h"
#include "SQLEngine/RURExt/RURExtUnaryValueFunctor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtFunctorFactory::~RURExtFunctorFactory()
    {
    }

    AutoPtr<RURExtBinaryValueFunctor> RURExtFunctorFactory::CreateBinaryArithmeticFunctor(SEArithmeticExprType,
                                                                                         const SqlTypeMetadata&)
    {
        return AutoPtr<RURExtBinaryValueFunctor>();
    }

    AutoPtr<RURExtBinaryBooleanFunctor> RURExtFunctorFactory::CreateComparisonFunctor(SEComparisonType,
                                                                                     const SqlTypeMetadata&,
                                                                                     const RUR::RURColumnMetadata&)
    {
        return AutoPtr<RURExtBinaryBooleanFunctor>();
    }

    AutoPtr<RURExtUnaryValueFunctor> RURExtFunctorFactory::CreateNegationFunctor(const SqlTypeMetadata&)
    {
        return AutoPtr<RURExtUnaryValueFunctor>();
    }
}
}
