// An empty program: it writes nothing and exits with status 0.
int main(){}
