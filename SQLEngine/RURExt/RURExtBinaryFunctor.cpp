#include "SQLEngine/RURExt/RURExtBinaryFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtBinaryFunctor::RURExtBinaryFunctor() : m_leftData(nullptr), m_rightData(nullptr)
    {
    }

    RURExtBinaryFunctor::~RURExtBinaryFunctor()
    {
    }
}
}
