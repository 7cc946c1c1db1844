// The program that makes the test programs' precompiled Qt headers; it is
// never run.
int main() { return 0; }
