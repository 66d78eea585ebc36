/* A translation library for tests: the two entry points, or only the first
   when STUB_ONE_ENTRY is defined. They are only looked up, never called. */
int SQLDriverToDataSource(void)
{
    return 1;
}

#ifndef STUB_ONE_ENTRY
int SQLDataSourceToDriver(void)
{
    return 2;
}
#endif
