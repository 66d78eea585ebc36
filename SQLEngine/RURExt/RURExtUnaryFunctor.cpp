/*
 * Creates a functor with no data attached: m_data starts as null.
 */
#include "SQLEngine/RURExt/RURExtUnaryFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtUnaryFunctor::RURExtUnaryFunctor() : m_data(nullptr)
    {
    }

    RURExtUnaryFunctor::~RURExtUnaryFunctor()
    {
    }
}
}
