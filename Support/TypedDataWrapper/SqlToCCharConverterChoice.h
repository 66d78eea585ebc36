#ifndef VIREO_SUPPORT_SQLTOCCHARCONVERTERCHOICE_H
#define VIREO_SUPPORT_SQLTOCCHARCONVERTERCHOICE_H

#include <sqltypes.h>

#include <type_traits>

#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToCharIdentEncCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/OptimizedSqlToCEncodingConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

namespace Vireo
{
namespace Support
{
    // The converter Wrapper<F> of character data into a character buffer,
    // chosen by the two encodings alone, cheapest first: an identity copy of
    // the target's code-unit width (which carries the buffer's capacity,
    // stored through in_setCapacity), one of the optimized pairs, or the
    // General converter between any two encodings. Single-value and bulk
    // conversion both choose here, so both know the same pairs. Answers a new
    // converter owned by the caller, never null.
    template <template <typename> class Wrapper, template <int> class Identity, typename General,
              typename Result, typename SetCapacity>
    Result* CreateSqlToCCharConverter(const SqlTypeMetadata& in_sqlMetadata,
                                      const SqlCTypeMetadata& in_cMetadata,
                                      SetCapacity in_setCapacity)
    {
        const EncodingType source = in_sqlMetadata.GetEncoding();
        const EncodingType target = in_cMetadata.GetEncoding();
        if (IsSqlToCIdentityCopy(source, target))
        {
            const auto identity = [&](auto* in_converter) -> Result* {
                AutoPtr<std::remove_pointer_t<decltype(in_converter)>> converter(in_converter);
                in_setCapacity(*converter, GetSqlToCCapacity(in_cMetadata));
                return converter.Relinquish();
            };
            switch (SqlToCCodeUnitWidth(target))
            {
                case 2:
                    return identity(new Wrapper<Identity<2>>());
                case 4:
                    return identity(new Wrapper<Identity<4>>());
                default:
                    return identity(new Wrapper<Identity<1>>());
            }
        }
        Result* optimized = AttemptToInvokeFunctorForOptimizedConverterPair(
            source, target, static_cast<Result*>(nullptr),
            Impl::CreateOptimizedSqlToCEncodingConverterWrapper<Wrapper>(), in_sqlMetadata,
            in_cMetadata);
        if (nullptr != optimized)
        {
            return optimized;
        }
        Wrapper<General>* general = new Wrapper<General>();
        general->GetFunctor().m_sourceEncoding = source;
        general->GetFunctor().m_targetEncoding = target;
        return general;
    }
}
}

#endif
