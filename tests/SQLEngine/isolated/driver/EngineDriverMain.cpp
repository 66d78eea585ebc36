// The engine test driver's behaviour through unixODBC, one process per
// driver-wide setting: "<program> <driver library> [vireo.ini Key=Value ...]".

#include "EngineDriverFolder.h"

int main(int argc, char** argv)
{
    return EngineDriverTests::RunEngineDriverTests(argc, argv);
}
