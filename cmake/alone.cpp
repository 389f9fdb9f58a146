// The program of one layer's library on its own (see CMakeLists.txt): it
// only has to link.
int main()
{
    return 0;
}
