// An empty entry point: the program runs nothing and exits with 0.
int main(){}
