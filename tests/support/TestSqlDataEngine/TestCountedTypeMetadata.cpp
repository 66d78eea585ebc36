/*
 * Type metadata that counts constructions and destructions, so a test can check that its owners
 * free it. The counts are shared by the whole process and not reset here, so compare differences.
 */
#include "support/TestSqlDataEngine/TestCountedTypeMetadata.h"

#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    int TestCountedTypeMetadata::s_created = 0;
    int TestCountedTypeMetadata::s_deleted = 0;

    TestCountedTypeMetadata::TestCountedTypeMetadata(vireo_int16 in_sqlType) :
        SqlTypeMetadata(*SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance())
    {
        GetFactory().SetupStandardMetadata(*this, in_sqlType, false, ZUZ_BUFFER_OWNED);
        // Counted last: if the setup throws, the destructor does not run and neither count moves.
        ++s_created;
    }

    TestCountedTypeMetadata::~TestCountedTypeMetadata()
    {
        ++s_deleted;
    }

    int TestCountedTypeMetadata::Created()
    {
        return s_created;
    }

    int TestCountedTypeMetadata::Deleted()
    {
        return s_deleted;
    }
}
}
